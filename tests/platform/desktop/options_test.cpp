/*
 * Checks how command line arguments become options, a text to print or an error. In the result,
 * options is set only when the program should run; otherwise output or error holds the text and
 * exit_code the status. Most tests go through the local parse helper, which takes the arguments
 * without a program name, and the last one uses the overload for main's argc and argv.
 */
#include "platform/desktop/options.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace platform::desktop {
namespace {

// Lets a test write its arguments as a braced list.
CommandLine parse(std::vector<std::string_view> arguments) { return parseCommandLine(arguments); }

TEST(OptionsTest, NoArgumentsGiveTheDefaults) {
  auto command_line = parse({});
  ASSERT_TRUE(command_line.options.has_value());
  const Options& options = *command_line.options;
  EXPECT_EQ(options.width, 1280);
  EXPECT_EQ(options.height, 720);
  EXPECT_EQ(options.device, "desktop");
  EXPECT_FALSE(options.service.has_value());
  EXPECT_FALSE(options.dev);
  EXPECT_FALSE(options.trace);
  EXPECT_EQ(options.generator, 0);
}

TEST(OptionsTest, EveryOptionLandsInItsField) {
  // The values given here all differ from the defaults, so an option that was ignored would show.
  auto command_line = parse({"--size", "720x1280", "--device", "iphone", "--service",
                             "serve/local.toml", "--generator", "2", "--trace"});
  ASSERT_TRUE(command_line.options.has_value()) << command_line.error;
  const Options& options = *command_line.options;
  EXPECT_EQ(options.width, 720);
  EXPECT_EQ(options.height, 1280);
  EXPECT_EQ(options.device, "iphone");
  EXPECT_EQ(options.service, std::filesystem::path("serve/local.toml"));
  EXPECT_EQ(options.generator, 2);
  EXPECT_TRUE(options.trace);
  // The link runs one way: --dev turns on the trace, but --trace does not turn on dev.
  EXPECT_FALSE(options.dev);
  EXPECT_EQ(parse({"--size=800x600"}).options->width, 800);
}

TEST(OptionsTest, DevImpliesTrace) {
  auto command_line = parse({"--dev"});
  ASSERT_TRUE(command_line.options.has_value());
  EXPECT_TRUE(command_line.options->dev);
  EXPECT_TRUE(command_line.options->trace);
}

TEST(OptionsTest, HelpAndVersionExitWithTheirTextAndNoRun) {
  auto help = parse({"--help"});
  EXPECT_FALSE(help.options.has_value());
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.output.find("--device"), std::string::npos);
  EXPECT_TRUE(help.error.empty());

  auto version = parse({"--version"});
  EXPECT_FALSE(version.options.has_value());
  EXPECT_EQ(version.exit_code, 0);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(version.output.rfind("noodleboop 1.", 0), 0u) << version.output;
  EXPECT_EQ(version.output.back(), '\n');
}

TEST(OptionsTest, ABadOptionIsOneLineAndANonZeroExit) {
  // The first rows vary the size: one number, a zero, three numbers, a negative, one too large and
  // one missing. Generator 3 is refused although 2 is accepted above. In the last row both devices
  // are valid, and it is the repetition that is refused.
  const std::vector<std::vector<std::string_view>> bad{
      {"--size", "1280"},
      {"--size", "0x720"},
      {"--size", "1280x720x3"},
      {"--size", "-5x7"},
      {"--size", "99999x720"},
      {"--size", "x720"},
      {"--device", "toaster"},
      {"--generator", "3"},
      {"--generator", "one"},
      {"--no-such-option"},
      {"stray"},
      {"--size"},
      {"--device", "desktop", "--device", "iphone"},
  };
  for (const auto& arguments : bad) {
    auto command_line = parse(arguments);
    // The views come from string literals, which end in a zero byte, so data() is a complete C
    // string here. No row is empty, so front() is valid.
    const std::string shown = arguments.front().data();
    EXPECT_FALSE(command_line.options.has_value()) << shown;
    EXPECT_NE(command_line.exit_code, 0) << shown;
    EXPECT_FALSE(command_line.error.empty()) << shown;
    // The message must come without a line break, even at its end, unlike the version text, which
    // ends in one.
    EXPECT_EQ(command_line.error.find('\n'), std::string::npos) << command_line.error;
    EXPECT_EQ(command_line.error.rfind("noodleboop: ", 0), 0u) << command_line.error;
  }
}

TEST(OptionsTest, MainsArgumentsSkipTheProgramName) {
  const char* argv[] = {"/usr/bin/noodleboop", "--device", "kindle"};
  // The count includes the program name. If that were not skipped, it would be refused like
  // "stray" above.
  auto command_line = parseCommandLine(3, argv);
  ASSERT_TRUE(command_line.options.has_value());
  EXPECT_EQ(command_line.options->device, "kindle");
}

}  // namespace
}  // namespace platform::desktop
