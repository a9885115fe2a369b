/*
 * Draws the display tree into a bitmap at double scale and saves it as a PNG named by a
 * millisecond stamp. Each step depends on the one before, and a failure is traced and returns
 * nothing.
 */
#include "input/screenshots.hpp"

#include <chrono>
#include <string>
#include <system_error>

#include "paint/bitmap.hpp"
#include "paint/png.hpp"
#include "zembo/to_int.hpp"

namespace input {
namespace {

constexpr double kShotScale = 2;  // The stage is drawn at twice its pixel size.
constexpr std::uint32_t kOpaque = 0xFF000000;

std::int64_t systemEpochMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void Screenshots::onKeyDown(const platform::KeyEvent& e) {
  if (e.code == platform::keys::kSpace) takeSS();
}

std::optional<std::filesystem::path> Screenshots::takeSS() {
  if (arrow_batch != nullptr) arrow_batch->alpha = 0;
  const int width = zembo::toInt(kShotScale * links_.layout.true_ww);
  const int height = zembo::toInt(kShotScale * links_.layout.true_hh);
  paint::Bitmap picture(width, height);
  // A stage of 1280 by 720 gives a picture of 2560 by 1440. With a zero or negative side the
  // renderer is not called and the shot counts as failed.
  bool drawn =
      width > 0 && height > 0 && links_.renderer.drawToBitmap(links_.stage, picture, kShotScale);
  // Restored before the result is tested, so a failed drawing does not leave the arrow hidden. The
  // alpha becomes 1 whatever it was before.
  if (arrow_batch != nullptr) arrow_batch->alpha = 1;
  if (!drawn) {
    links_.trace.write("screenshot: the stage could not be drawn");
    return std::nullopt;
  }
  // Whatever shows through stays as drawn; the picture itself is opaque.
  for (std::uint32_t& pixel : picture.pixels) pixel |= kOpaque;

  const std::int64_t stamp = epoch_ms ? epoch_ms() : systemEpochMs();
  const std::filesystem::path folder = links_.files.desktopDirectory() / "qelto";
  const std::filesystem::path path = folder / ("ss" + std::to_string(stamp) + ".png");
  // Traced as every developer file is: the path, then how the write went.
  links_.trace.write(path.string());
  std::error_code error;
  // A folder that already exists is no error here; a real failure lands in the error code, and the
  // save is then skipped.
  std::filesystem::create_directories(folder, error);
  if (error || !paint::savePng(picture, path.string())) {
    links_.trace.write("Error writing to file: " + (error ? error.message() : path.string()));
    return std::nullopt;
  }
  links_.trace.write("File overwritten successfully.");
  return path;
}

}  // namespace input
