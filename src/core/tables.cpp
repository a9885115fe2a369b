/*
 * Fills the lookup tables in two stages: the constructor makes the easing, decay, angle and ring
 * weight tables, and buildSmallOffsetTables adds the two offset tables later. Until then
 * smallDistance computes its result directly.
 */
#include "core/tables.hpp"

#include <cmath>

namespace core {
namespace {

constexpr int kAngleSteps = 65536;

EasingTable easing(double k) {
  EasingTable table{};
  double x = 0;
  for (auto& entry : table) {
    entry = x;
    // Each step closes the share k of the gap left to 1: with k = 0.01 the entries run 0, 0.01,
    // 0.0199.
    x += (1 - x) * k;
  }
  return table;
}

template <std::size_t N>
void fallingCosine(std::array<double, N>& weights) {
  for (std::size_t k = 0; k < N; ++k) {
    weights[k] = 0.5 * (1 - std::cos(Tables::pi1 * static_cast<double>(N - 1 - k) / (N - 1)));
  }
}

}  // namespace

Tables::Tables()
    : p002(easing(0.002)),
      p005(easing(0.005)),
      p01(easing(0.01)),
      p025(easing(0.025)),
      p035(easing(0.035)),
      p05(easing(0.05)),
      p08(easing(0.08)),
      p12(easing(0.12)),
      angx(kAngleSteps),
      angy(kAngleSteps),
      angx4(kAngleSteps),
      angy4(kAngleSteps),
      angxy7(kAngleSteps) {
  double decay = 1;
  for (auto& entry : m925) {
    entry = decay;
    decay *= 0.925;
  }
  for (int i = 0; i < kAngleSteps; ++i) {
    const double a = plm * i;
    angx[i] = std::cos(a);
    angy[i] = std::sin(a);
    angx4[i] = 4 * angx[i];
    angy4[i] = 4 * angy[i];
    angxy7[i] = {7 * angx[i], 7 * angy[i]};
  }
  fallingCosine(rfas);
  fallingCosine(hfas);
  fallingCosine(lfas);
  fallingCosine(afas);
  fallingCosine(vfas);
  // Averages each weight with its own cosine-eased value, which keeps 0, 0.5 and 1 in place and
  // moves 0.25 to about 0.198.
  for (auto& d : vfas) d += (0.5 * (1 - std::cos(pi1 * d)) - d) * 0.5;
  for (int k = 0; k < gaim::kFlxc; ++k) {
    flxas[k] = 0.5 * (1 - std::cos(pi1 * k / (gaim::kFlxc - 1)));
  }
}

void Tables::buildSmallOffsetTables() {
  at2lt.resize(kAngleSteps);
  dist16t.resize(kAngleSteps);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      at2lt[y << 8 | x] = std::atan2(y - 128, x - 128);
      dist16t[y << 8 | x] = std::sqrt(((x + 0.5) * (x + 0.5) + (y + 0.5) * (y + 0.5)) / 256);
    }
  }
}

double Tables::smallDistance(double dx, double dy) const {
  if (dx >= 0 && dy >= 0 && dx < 15 && dy < 15 && !dist16t.empty()) {
    // The limit of 15 keeps both indexes below 240. Mid-cell lengths make the result approximate:
    // (3, 4) reads cell (48, 64) and gives about 5.04.
    return dist16t[zembo::toInt(dy * 16) << 8 | zembo::toInt(dx * 16)];
  }
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace core
