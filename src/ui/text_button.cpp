/*
 * Builds a button's picture, a rounded pill with a drop shadow and a centred label, and fills the
 * caller's button record with it. The label is drawn first, because its measured width sets the
 * width of the pill. The pill is painted into a bitmap at twice the shown size, made into a
 * texture and shown at half scale. The record's `killed` callback later takes the parts down
 * again.
 */
#include "ui/text_button.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "display/factories.hpp"
#include "paint/draw.hpp"
#include "paint/filters.hpp"
#include "zembo/to_int.hpp"

namespace ui {
namespace {

// Counted in pixels of the doubled bitmap, so 20 here shows as 10 on screen.
constexpr double kMargin = 20;         // Room for the shadow around the pill, px.
constexpr int kCornerPoints = 33;      // Points traced along each rounded corner.
constexpr double kGradientTail = 40;   // The gradient ends this far below the pill, px.
constexpr double kCornerInset = 2;     // The corner radius is the height less this, px.
constexpr double kOutline = 0.25;      // The label's outline alpha.
constexpr int kHighQualityPasses = 3;  // A high-quality blur.

// Appends a quarter of a circle from angle `from`, turning a quarter turn.
void corner(std::vector<double>& points, double cx, double cy, double radius, double from) {
  for (int i = 0; i < kCornerPoints; ++i) {
    // Dividing by one less than the count puts the last point exactly at the end of the quarter
    // turn: 33 points make 32 steps.
    const double angle = from + (std::numbers::pi / 2) * i / (kCornerPoints - 1);
    points.push_back(cx + radius * std::cos(angle));
    points.push_back(cy + radius * std::sin(angle));
  }
}

}  // namespace

paint::Bitmap drawPill(double width, const TextButtonStyle& style) {
  const double w = 2 * width;  // Drawn at twice the shown size.
  const double h = 2 * style.height;
  paint::Bitmap bitmap(zembo::toInt(w + 2 * kMargin), zembo::toInt(h + 2 * kMargin));
  // Half the doubled height is `style.height`, so the default 52 gives a radius of 50 in a pill
  // 104 high, leaving 4 px of straight side between the corners.
  const double r = zembo::toInt(style.height) - kCornerInset;
  const double left = kMargin;
  const double top = kMargin;
  std::vector<double> points;
  // With y growing downward, the corners run top left, top right, bottom right, bottom left, each
  // starting where the straight edge from the one before ends. Another order would make the
  // outline cross itself.
  corner(points, left + r, top + r, r, std::numbers::pi);
  corner(points, left + w - r, top + r, r, 1.5 * std::numbers::pi);
  corner(points, left + w - r, top + h - r, r, 0);
  corner(points, left + r, top + h - r, r, std::numbers::pi / 2);
  paint::Path pill;
  pill.polygon(points);
  paint::LinearGradient gradient;
  gradient.box = {left, top, w, h + kGradientTail};
  gradient.angle = std::numbers::pi / 2;
  gradient.stops = {{style.top_colour, 1, 0}, {style.bottom_colour, 1, 255}};
  paint::fillPath(bitmap, pill, gradient);
  paint::DropShadow shadow;
  shadow.distance = 4;
  shadow.angle = 90;
  shadow.alpha = 0.5;
  shadow.blur_x = shadow.blur_y = 16;
  shadow.passes = kHighQualityPasses;
  paint::dropShadow(bitmap, shadow);
  return bitmap;
}

std::shared_ptr<TextButtonParts> makeTextBtn(Buttons& buttons, render::BitmapText& text,
                                             const std::shared_ptr<Button>& button,
                                             const std::shared_ptr<display::Container>& layer,
                                             const std::string& label,
                                             const TextButtonStyle& style) {
  auto parts = std::make_shared<TextButtonParts>();
  parts->text_qb = display::newMeshBatch();
  render::TextOptions options;
  options.size = style.text_size;
  options.bold = true;
  options.colour = style.text_colour;
  options.outline = kOutline;
  options.align = render::TextAlign::kCentre;
  const render::TextLayout drawn = text.drawText(label, *parts->text_qb, options);
  // A label 61.2 wide with the default margin of 35 gives 96.2, rounded up to 97.
  const double width = std::ceil(drawn.w + style.text_margin);

  parts->bm = drawPill(width, style);
  // When no texture can be made, an empty one stands in and the button is still built.
  parts->txr = display::Texture::fromBitmap(parts->bm).value_or(display::Texture());
  parts->up1 = display::newImage(parts->txr);
  // The margin is the same on all sides, so this pivot puts the pill's centre on the holder's
  // origin, where the label is centred too.
  parts->up1->pivot_x = parts->txr.width() / 2;
  parts->up1->pivot_y = parts->txr.height() / 2;
  parts->up1->scale_x = parts->up1->scale_y = 0.5;
  auto ii = display::newSprite();
  ii->addChild(parts->up1);
  auto holder = display::newSprite();
  holder->addChild(ii);
  holder->addChild(parts->text_qb);
  parts->text_qb->y = -drawn.h / 2 + style.text_offset;

  Button& b = *button;
  b.ii = ii;
  b.holder = holder;
  b.colorable = std::vector<std::shared_ptr<display::Node>>{parts->up1};
  b.layer = layer;
  if (layer) layer->addChild(holder);
  buttons.makeBtn(button);
  // Weak: the record's own callback must not keep the record or its parts alive.
  std::weak_ptr<Button> weak_button = button;
  std::weak_ptr<TextButtonParts> weak_parts = parts;
  // The returned parts are held only weakly here, so the caller must keep them: once they are
  // gone, `killed2` is skipped and only the holder is removed. While they live, `killed2` runs
  // first and still finds the image, label and texture in place.
  b.killed = [weak_button, weak_parts] {
    const auto owned = weak_parts.lock();
    if (owned) owned->killed2();
    const auto record = weak_button.lock();
    if (record && record->holder) record->holder->removeFromParent();
    if (owned) {
      owned->up1.reset();
      owned->text_qb.reset();
      owned->txr = display::Texture();
      owned->bm = paint::Bitmap();
    }
    if (record) record->layer.reset();
  };
  return parts;
}

}  // namespace ui
