#pragma once

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace display_testing {

/// Where the tests leave the pictures they draw for a person to look at: the folder a test
/// runner names, else "looks" beside the test program, which belongs to whoever built it.
inline std::filesystem::path looksFolder() {
  if (const char* out = std::getenv("TEST_UNDECLARED_OUTPUTS_DIR")) return out;
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::canonical("/proc/self/exe", error).parent_path() / "looks";
  std::filesystem::create_directories(folder, error);
  return folder;
}

}  // namespace display_testing
