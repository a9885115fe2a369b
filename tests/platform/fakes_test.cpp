/*
 * Checks the test doubles themselves: the assertions stop the build if a listed fake leaves a pure
 * virtual function open, and the test follows a fake stage through two turns.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "support/platform/fake_stage.hpp"
#include "support/platform/fake_system.hpp"
#include "support/platform/memory_files.hpp"
#include "support/platform/recording_trace.hpp"

namespace {

// Every fake stands in for all of its interface, so a test of another folder can make one.
static_assert(!std::is_abstract_v<fakes::FakeStage>);
static_assert(!std::is_abstract_v<fakes::FakeDevice>);
static_assert(!std::is_abstract_v<fakes::FakeSystem>);
static_assert(!std::is_abstract_v<fakes::FakeRating>);
static_assert(!std::is_abstract_v<fakes::MemoryFiles>);
static_assert(!std::is_abstract_v<fakes::RecordingTrace>);

TEST(FakeStageTest, ATurnAcrossPortraitAndLandscapeSwapsTheSidesAndResizes) {
  fakes::FakeStage stage;
  std::vector<platform::ResizeEvent> resizes;
  stage.on_resize = [&](const platform::ResizeEvent& resize) { resizes.push_back(resize); };
  stage.honours_orientation = true;
  stage.setOrientation(platform::Orientation::kUpright);
  // Both orientations are portrait, so the sides stay at 720x1280, yet the second turn must send a
  // resize too. Code under test can therefore react to a turn that leaves the size alone.
  stage.setOrientation(platform::Orientation::kUpsideDown);
  ASSERT_EQ(resizes.size(), 2u);
  EXPECT_EQ(resizes[0].width, 720);
  EXPECT_EQ(resizes[0].height, 1280);
  EXPECT_EQ(resizes[1].width, 720);
  EXPECT_EQ(stage.orientation(), platform::Orientation::kUpsideDown);
  EXPECT_EQ(stage.asked_orientations.size(), 2u);
}

}  // namespace
