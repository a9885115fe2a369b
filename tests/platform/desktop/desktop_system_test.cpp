/*
 * Checks how the desktop build answers questions about links, language, version and rating. The
 * pure helpers isWebLink and languageOf are run through tables, and then a DesktopSystem built
 * from a device profile is asked directly. The language test changes the environment of the whole
 * process, so it clears the locale variables before setting its own.
 */
#include "platform/desktop/desktop_system.hpp"

#include <gtest/gtest.h>

namespace platform::desktop {
namespace {

TEST(DesktopSystemTest, OnlyHttpAndHttpsLinksWithAHostOpen) {
  // The refused rows include near misses: a scheme without a host, a missing "//", and a space or
  // control character inside an otherwise good address.
  const std::pair<std::string_view, bool> table[] = {
      {"https://localhost:8443/privacyapp/", true},
      {"http://example.test", true},
      {"HTTPS://Example.test/a?b=c#d", true},
      {"https://[::1]:8443/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.test", false},
      {"ftp://example.test/", false},
      {"https://", false},
      {"https:///path", false},
      {"http:example.test", false},
      {"https://example.test/a b", false},
      {"https://example.test/\n--help", false},
      {"https://example.test/\x7f", false},
      {" https://example.test", false},
      {"-https://example.test", false},
      {"", false},
  };
  for (const auto& [url, opens] : table) EXPECT_EQ(isWebLink(url), opens) << url;
}

TEST(DesktopSystemTest, AnyOtherLinkIsRefusedBeforeTheSystemSeesIt) {
  DesktopSystem system(*findDeviceProfile("desktop"));
  EXPECT_FALSE(system.openLink("file:///etc/passwd"));
  EXPECT_FALSE(system.openLink("sh -c reboot"));
}

TEST(DesktopSystemTest, TheLanguageIsTheLocalesTwoLowerCaseLetters) {
  // A territory or encoding after the two letters is dropped, while "C", an empty locale, three
  // letters or a digit fall back to "en".
  const std::pair<std::string_view, std::string_view> table[] = {
      {"de", "de"}, {"pt_BR", "pt"}, {"FR", "fr"},  {"es-419", "es"}, {"en_US.UTF-8", "en"},
      {"C", "en"},  {"", "en"},      {"eng", "en"}, {"1x", "en"},
  };
  for (const auto& [locale, language] : table) EXPECT_EQ(languageOf(locale), language) << locale;
}

TEST(DesktopSystemTest, TheSystemLanguageComesFromTheEnvironmentsLocale) {
  // Any of these left over from the machine running the test could decide the answer instead of
  // LANG.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) ::unsetenv(name);
  ::setenv("LANG", "fr_CA.UTF-8", 1);
  DesktopSystem system(*findDeviceProfile("desktop"));
  EXPECT_EQ(system.language(), "fr");
  ::unsetenv("LANG");
  // The same object now answers differently, so the language must be read at the call and not kept
  // from construction.
  EXPECT_EQ(system.language(), "en");
}

TEST(DesktopSystemTest, TheRuntimeVersionIsTheProfilesAndRatingIsUnsupported) {
  EXPECT_EQ(DesktopSystem(*findDeviceProfile("desktop")).runtimeVersion().substr(0, 3), "MAC");
  EXPECT_NE(DesktopSystem(*findDeviceProfile("iphone")).runtimeVersion().substr(0, 3), "MAC");
  NoRating rating;
  EXPECT_FALSE(rating.reviewSupported());
}

}  // namespace
}  // namespace platform::desktop
