/*
 * Captures stderr to check that a trace built with false writes nothing, while one built with true
 * writes its texts in call order, a newline after each.
 */
#include "platform/desktop/stderr_trace.hpp"

#include <gtest/gtest.h>

namespace platform::desktop {
namespace {

TEST(StderrTraceTest, WritesLinesOnlyWhenSwitchedOn) {
  testing::internal::CaptureStderr();
  StderrTrace silent(false);
  silent.write("is_mac: true");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  testing::internal::CaptureStderr();
  StderrTrace tracing(true);
  tracing.write("is_mac: true");
  tracing.write("language = de");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "is_mac: true\nlanguage = de\n");
}

}  // namespace
}  // namespace platform::desktop
