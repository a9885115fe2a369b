#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "display/renderer.hpp"
#include "display/texture.hpp"
#include "paint/bitmap.hpp"
#include "support/display/offscreen_gl.hpp"
#include "support/display/png.hpp"
#include "support/platform/fake_clock.hpp"

namespace display {

/// Alpha, red, green and blue of a premultiplied 0xAARRGGBB pixel, 0 to 255.
struct Argb {
  int a = 0;
  int r = 0;
  int g = 0;
  int b = 0;
};

inline Argb argb(std::uint32_t pixel) {
  return {static_cast<int>(pixel >> 24), static_cast<int>(pixel >> 16 & 0xFF),
          static_cast<int>(pixel >> 8 & 0xFF), static_cast<int>(pixel & 0xFF)};
}

inline std::ostream& operator<<(std::ostream& out, const Argb& c) {
  return out << "(a " << c.a << ", r " << c.r << ", g " << c.g << ", b " << c.b << ")";
}

/// Each channel within `tolerance` of the expected one.
inline testing::AssertionResult near(Argb seen, Argb wanted, int tolerance = 2) {
  const bool close =
      std::abs(seen.a - wanted.a) <= tolerance && std::abs(seen.r - wanted.r) <= tolerance &&
      std::abs(seen.g - wanted.g) <= tolerance && std::abs(seen.b - wanted.b) <= tolerance;
  if (close) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "saw " << seen << ", wanted " << wanted;
}

/// A bitmap of one premultiplied colour.
inline paint::Bitmap filled(int width, int height, std::uint32_t pixel) {
  paint::Bitmap bitmap(width, height);
  bitmap.pixels.assign(bitmap.pixels.size(), pixel);
  return bitmap;
}

/// A real GL context, a renderer on it and a way to see what it drew.
class RenderTest : public testing::Test {
 protected:
  /// The stage drawn into a fresh bitmap of the given size.
  paint::Bitmap draw(const Node& stage, int width, int height, double scale = 1,
                     const Node* overlay = nullptr) {
    paint::Bitmap picture(width, height);
    EXPECT_TRUE(renderer.drawToBitmap(stage, picture, scale, overlay));
    return picture;
  }

  /// Writes the picture under $DISPLAY_TEST_PICTURES (when set) to be looked at.
  static void keep(const paint::Bitmap& picture, const std::string& name) {
    const char* folder = std::getenv("DISPLAY_TEST_PICTURES");
    if (folder == nullptr) return;
    std::filesystem::create_directories(folder);
    display_testing::writePng(picture, std::string(folder) + "/" + name + ".png");
  }

  static Texture texture(const paint::Bitmap& bitmap) {
    auto made = Texture::fromBitmap(bitmap);
    EXPECT_TRUE(made.has_value());
    return made.value_or(Texture{});
  }

  display_testing::OffscreenGl gl;
  fakes::FakeClock clock;
  Renderer renderer{clock};
};

}  // namespace display
