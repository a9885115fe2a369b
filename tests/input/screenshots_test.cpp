/*
 * Takes screenshots of a small scene through an offscreen renderer and checks the file, its pixels
 * and the trace. The fixture draws a red pointer over a half-transparent backdrop and puts the
 * desktop folder on the real disk, because the picture is read back as a PNG. A shot leaves the
 * pointer out of the picture and must give it back its alpha, whether or not the write succeeds.
 */
#include "input/screenshots.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "display/image.hpp"
#include "display/renderer.hpp"
#include "paint/png.hpp"
#include "support/display/offscreen_gl.hpp"
#include "support/platform/fake_clock.hpp"
#include "support/platform/memory_files.hpp"
#include "support/platform/recording_trace.hpp"

namespace {

/// Files whose desktop directory is a fresh temporary folder, removed afterwards.
class TemporaryDesktop : public fakes::MemoryFiles {
 public:
  TemporaryDesktop()
      : folder_(std::filesystem::temp_directory_path() /
                ("input-test-desktop-" + std::to_string(getpid()))) {
    // The process id in the name keeps parallel runs apart; clearing first drops what an earlier
    // process with the same id may have left.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  // A copy's destructor would delete the folder while the original still uses it.
  TemporaryDesktop(const TemporaryDesktop&) = delete;
  TemporaryDesktop& operator=(const TemporaryDesktop&) = delete;
  ~TemporaryDesktop() override { std::filesystem::remove_all(folder_); }
  [[nodiscard]] std::filesystem::path desktopDirectory() const override { return folder_; }

 private:
  std::filesystem::path folder_;
};

class Screenshot : public testing::Test {
 protected:
  Screenshot() {
    layout.true_ww = 40;
    layout.true_hh = 20;
    auto backdrop = std::make_shared<display::Quad>(40, 20, 0x0066CC);
    backdrop->alpha = 0.5;  // Half see-through: the picture must still be opaque.
    stage->addChild(backdrop);
    pointer->addChild(std::make_shared<display::Quad>(10, 10, 0xFF0000));
    stage->addChild(pointer);
    shots.arrow_batch = pointer.get();
    // A fixed time makes the file name predictable and lets a second shot hit the same file.
    shots.epoch_ms = [] { return std::int64_t{1767000000123}; };
  }

  display_testing::OffscreenGl gl;
  fakes::FakeClock clock;
  display::Renderer renderer{clock};
  std::shared_ptr<display::Container> stage = std::make_shared<display::Container>();
  std::shared_ptr<display::Container> pointer = std::make_shared<display::Container>();
  core::Layout layout;
  TemporaryDesktop desktop;
  fakes::RecordingTrace trace;
  // Declared last because it is built from the members above, and *stage needs the container to
  // exist already.
  input::Screenshots shots{{renderer, *stage, layout, desktop, trace}};
};

TEST_F(Screenshot, TheSpaceBarWritesAnOpaquePictureAtTwiceTheSizeIntoANewFolder) {
  const auto file = desktop.desktopDirectory() / "qelto" / "ss1767000000123.png";
  shots.onKeyDown({platform::keys::kEnter, false});
  EXPECT_FALSE(std::filesystem::exists(file));
  shots.onKeyDown({platform::keys::kSpace, false});
  ASSERT_TRUE(std::filesystem::exists(file));

  auto picture = paint::loadPng(file.string());
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, 80);
  EXPECT_EQ(picture->height, 40);
  // The pointer is left out, every pixel is opaque, the half-seen blue is kept as drawn.
  const std::uint32_t corner = picture->at(2, 2);
  EXPECT_EQ(corner >> 24, 0xFFU);
  // Pixel (2, 2) lies under the pointer, whose 10 by 10 units cover 20 by 20 pixels at twice the
  // size. The backdrop has no red, so red here would come from the pointer.
  EXPECT_LT(corner >> 16 & 0xFF, 8U);
  EXPECT_NEAR(static_cast<double>(corner & 0xFF), 0xCC * 0.5, 3);
  EXPECT_EQ(picture->at(60, 30) >> 24, 0xFFU);
  EXPECT_DOUBLE_EQ(pointer->alpha, 1);

  // The same millisecond again replaces the file; each write is traced like any developer file.
  EXPECT_EQ(shots.takeSS(), file);
  const std::string done = "File overwritten successfully.";
  // Both shots trace the path and the same message, even the first, which had nothing to
  // overwrite; the Enter key traced nothing.
  EXPECT_EQ(trace.lines, (std::vector<std::string>{file.string(), done, file.string(), done}));
}

TEST_F(Screenshot, AFolderThatCannotBeMadeIsTracedNotThrown) {
  std::filesystem::create_directories(desktop.desktopDirectory());
  {
    // A plain file where the folder should be.
    auto blocker = desktop.desktopDirectory() / "qelto";
    std::FILE* made = std::fopen(blocker.string().c_str(), "w");
    ASSERT_NE(made, nullptr);
    std::fclose(made);
  }
  EXPECT_FALSE(shots.takeSS().has_value());
  ASSERT_FALSE(trace.lines.empty());
  EXPECT_TRUE(trace.lines.back().starts_with("Error writing to file: ")) << trace.lines.back();
  EXPECT_DOUBLE_EQ(pointer->alpha, 1);
}

}  // namespace
