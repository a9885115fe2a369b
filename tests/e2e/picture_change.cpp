// Tells how much of one screenshot changed in another: the share of pixels, 0 to 1, of which some
// channel moved by more than a fifth of its range. Pictures of different sizes changed wholly.
// Usage: picture-change BEFORE.png AFTER.png

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "paint/colour.hpp"
#include "paint/png.hpp"

namespace {

constexpr int kThreshold = 51;  // Of 255: smaller moves are the menu's own animation or blending.

bool pixelMoved(std::uint32_t before, std::uint32_t after) {
  const auto far = [](int a, int b) { return std::abs(a - b) > kThreshold; };
  return far(paint::redOf(before), paint::redOf(after)) ||
         far(paint::greenOf(before), paint::greenOf(after)) ||
         far(paint::blueOf(before), paint::blueOf(after));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: picture-change BEFORE.png AFTER.png\n");
    return 2;
  }
  const std::optional<paint::Bitmap> before = paint::loadPng(argv[1]);
  const std::optional<paint::Bitmap> after = paint::loadPng(argv[2]);
  if (!before || !after) {
    std::fprintf(stderr, "picture-change: cannot read %s\n", before ? argv[2] : argv[1]);
    return 1;
  }
  if (before->width != after->width || before->height != after->height || before->pixels.empty()) {
    std::printf("1.000\n");
    return 0;
  }
  std::size_t moved = 0;
  for (std::size_t i = 0; i < before->pixels.size(); ++i) {
    if (pixelMoved(before->pixels[i], after->pixels[i])) ++moved;
  }
  std::printf("%.3f\n", static_cast<double>(moved) / static_cast<double>(before->pixels.size()));
  return 0;
}
