/*
 * Converts between colours and pointer positions on a hue wheel and a brightness ring. wheelColour
 * and blendBrightness go forward, from a point and a brightness to a colour; fitColour goes back
 * by trying points through those two until the result is close. builderColour turns such a fit
 * into the values the skin builder shows.
 */
#include "skins/colour_wheel.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "zembo/to_int.hpp"

namespace skins {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kGreyRadius = 16;
constexpr double kSaturationSpan = 88;
constexpr double kRimStart = 104;  // Full saturation from here out.
constexpr double kPointerRadius = 151;
constexpr double kShadowDrop = 3;
constexpr double kBrightnessPeak = 1.1;
constexpr double kDarkestPointer = -0.5;
constexpr int kCandidates = 48;
constexpr double kSpiralSteps = 32;
constexpr double kSpiralReach = 256;
constexpr int kMinIterations = 510;
constexpr double kSmallestReach = 0.00001;
constexpr int kFinerStepFrom = 251;
constexpr double kGoodEnough = 0.1;
constexpr double kStillCentre = 0.005;

// The channel is full within 60 degrees of its centre and falls in a straight line to nothing at
// 120; saturation scales its distance from 128. At full saturation it reaches 256, which rounded()
// later limits to 255.
double channel(double angle, double centre, double saturation) {
  double delta = std::abs(std::remainder(angle - centre, 2 * kPi));
  const double f = std::clamp(2 - 3 * delta / kPi, 0.0, 1.0);
  return 128 + (256 * f - 128) * saturation;
}

double blendChannel(double w, double b) { return b >= 0 ? w + (255 - w) * b : w + w * b; }

double squaredError(WheelColour c, double r, double g, double b) {
  return (c.r - r) * (c.r - r) + (c.g - g) * (c.g - g) + (c.b - b) * (c.b - b);
}

int roundChannel(double x) { return std::clamp(zembo::toInt(std::floor(x + 0.5)), 0, 255); }

}  // namespace

WheelColour wheelColour(double x, double y) {
  // Radius 60 gives a saturation of (60 - 16) / 88 = 0.5.
  const double d = std::clamp(std::sqrt(x * x + y * y) - kGreyRadius, 0.0, kSaturationSpan);
  const double s = d / kSaturationSpan;
  const double a = std::atan2(y, x);
  return {channel(a, 0, s), channel(a, 2 * kPi / 3, s), channel(a, 4 * kPi / 3, s)};
}

WheelColour blendBrightness(WheelColour w, double b) {
  return {blendChannel(w.r, b), blendChannel(w.g, b), blendChannel(w.b, b)};
}

Rgb rounded(WheelColour w) { return {roundChannel(w.r), roundChannel(w.g), roundChannel(w.b)}; }

double brightnessOfAngle(double a) {
  // With y downward, angles from -pi to 0 are the upper half and brighten. The peak of 1.1 is cut
  // to 1, leaving a flat stretch around the top; -45 degrees gives 0.55.
  if (a <= 0)
    return std::clamp(kBrightnessPeak * (1 - std::abs(a + kPi / 2) / (kPi / 2)), 0.0, 1.0);
  return kDarkestPointer *
         std::clamp(kBrightnessPeak * (1 - std::abs(a - kPi / 2) / (kPi / 2)), 0.0, 1.0);
}

double angleOfBrightness(double b) {
  // Doubling undoes the factor of -0.5 on the dark side: 1 gives about -82 degrees, and -0.5 about
  // 82.
  const double lifted = b >= 0 ? b : 2 * b;
  return -(kPi / 2) * lifted / kBrightnessPeak;
}

ColourFit fitColour(double r, double g, double b) {
  const bool grey = r == g && g == b;
  double cx = 0;
  double cy = 0;
  double br = ((r + g + b) / 3 - 128) / 128;
  double k = 1;
  double step = 0.001;
  double previous_best = -1;
  // Each round tries 48 points on a spiral of about one and a half turns around the last winner,
  // with the brightness one step up and one step down. The reach shrinks by 1% a round, so the
  // loop ends by iteration 1146, or sooner once the squared error is below 0.1. Grey 192 starts at
  // brightness 0.5 and stops at 0.503 after three rounds.
  for (int iteration = 1;; ++iteration) {
    k *= 0.99;
    if ((iteration > kMinIterations && k < kSmallestReach) ||
        (previous_best >= 0 && previous_best < kGoodEnough)) {
      break;
    }
    if (iteration >= kFinerStepFrom) step = 0.0005;
    // The best error starts afresh each round, so a round's winner is taken even if it is worse
    // than the previous one.
    double best = 2147483647;
    double best_x = cx;
    double best_y = cy;
    double best_br = br;
    for (int i = 0; i < kCandidates; ++i) {
      const double phi = 2 * kPi * i / kSpiralSteps;
      double px = 0;
      double py = 0;
      // A grey stays at the wheel's centre, where saturation is 0, and only its brightness is
      // searched.
      if (!grey) {
        px = cx + std::cos(phi) * kSpiralReach * k * i / kCandidates;
        py = cy + std::sin(phi) * kSpiralReach * k * i / kCandidates;
        if (std::sqrt(px * px + py * py) > kRimStart) {
          px = kRimStart * std::cos(phi);
          py = kRimStart * std::sin(phi);
        }
      }
      const WheelColour w = wheelColour(px, py);
      for (double candidate : {std::min(1.0, br + step), std::max(-1.0, br - step)}) {
        const double error = squaredError(blendBrightness(w, candidate), r, g, b);
        if (error < best) {
          best = error;
          best_x = px;
          best_y = py;
          best_br = candidate;
        }
      }
    }
    cx = best_x;
    cy = best_y;
    br = best_br;
    previous_best = best;
  }
  if (std::abs(cx) > kStillCentre || std::abs(cy) > kStillCentre) {
    const double distance = std::sqrt(cx * cx + cy * cy);
    if (distance > kRimStart) {
      cx = cx / distance * kRimStart;
      cy = cy / distance * kRimStart;
    }
  }
  const WheelColour w = wheelColour(cx, cy);
  return {cx, cy, br, w.r, w.g, w.b};
}

BuilderColour builderColour(double r, double g, double b) {
  const ColourFit fit = fitColour(r, g, b);
  BuilderColour out;
  const Rgb wheel = rounded({fit.orr, fit.ogg, fit.obb});
  out.bsk_orr = wheel.r;
  out.bsk_ogg = wheel.g;
  out.bsk_obb = wheel.b;
  out.bsk_br = fit.br;
  out.overlay_tint = out.bsk_br > 0 ? 0xFFFFFF : 0x000000;
  out.overlay_alpha = std::abs(out.bsk_br);
  out.backing_tint = wheel.packed();
  const Rgb given = rounded({r, g, b});
  out.bsk_rr = given.r;
  out.bsk_gg = given.g;
  out.bsk_bb = given.b;
  out.hue_x = fit.xx;
  out.hue_y = fit.yy;
  out.hue_ssy = fit.yy + kShadowDrop;
  const double a = angleOfBrightness(out.bsk_br);
  out.brightness_x = kPointerRadius * std::cos(a);
  out.brightness_y = kPointerRadius * std::sin(a);
  out.brightness_ssy = out.brightness_y + kShadowDrop;
  out.brightness_rotation = a;
  return out;
}

}  // namespace skins
