/*
 * Checks the table of device profiles that the desktop build can imitate. A table of expected
 * traits covers the phones and tablets, and the desktop profile, which must come first, has a test
 * of its own. Lookups go through findDeviceProfile, which returns a pointer into the list that
 * deviceProfiles gives, or null for an unknown name.
 */
#include "platform/desktop/device_profiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace platform::desktop {
namespace {

/// A phone when the screen's longer side is under 7 inches, as the game decides.
bool longSideUnderSevenInches(const DeviceProfile& profile) {
  // The limit itself is no phone: 2100 pixels at 300 dpi are exactly 7 inches, which gives false.
  return std::max(profile.screen_width, profile.screen_height) / profile.dpi < 7;
}

// Holds just the traits that differ between devices; what the four have in common is checked
// directly in the loop.
struct Expected {
  std::string_view name;
  bool is_android;
  bool is_kindle;
  bool is_phone;
  bool has_notch;
  bool honours_orientation_requests;
};

TEST(DeviceProfilesTest, EachDeviceHasItsBuildFlagsScreenAndHabits) {
  const Expected table[] = {
      // name             android kindle phone  notch  turns
      {"android-phone", true, false, true, false, true},
      {"android-tablet", true, false, false, false, true},
      {"kindle", false, true, false, false, true},
      {"iphone", false, false, true, true, false},
  };
  for (const auto& expected : table) {
    const DeviceProfile* profile = findDeviceProfile(expected.name);
    // Stops the test here, since the lines below dereference the pointer.
    ASSERT_NE(profile, nullptr) << expected.name;
    EXPECT_EQ(profile->is_android, expected.is_android) << expected.name;
    EXPECT_EQ(profile->is_kindle, expected.is_kindle) << expected.name;
    // The profile has no phone flag to compare, so the answer is worked out from its screen size
    // and dpi.
    EXPECT_EQ(longSideUnderSevenInches(*profile), expected.is_phone) << expected.name;
    EXPECT_EQ(profile->notch_inset > 0, expected.has_notch) << expected.name;
    EXPECT_EQ(profile->honours_orientation_requests, expected.honours_orientation_requests);
    EXPECT_TRUE(profile->mouse_as_finger) << expected.name;
    EXPECT_TRUE(profile->minimise_deactivates) << expected.name;
    EXPECT_NE(profile->runtime_version.substr(0, 3), "MAC") << expected.name;
    EXPECT_FALSE(profile->product_name.empty()) << expected.name;
  }
}

TEST(DeviceProfilesTest, TheDesktopIsTheAndroidBuildRecognisedAsTheTestBuild) {
  ASSERT_FALSE(deviceProfiles().empty());
  const DeviceProfile& desktop = deviceProfiles().front();
  // Comparing addresses shows that the lookup returns the list's own entry and not a copy.
  EXPECT_EQ(&desktop, findDeviceProfile("desktop"));
  EXPECT_TRUE(desktop.is_android);
  EXPECT_FALSE(desktop.is_kindle);
  EXPECT_EQ(desktop.runtime_version.substr(0, 3), "MAC");
  EXPECT_FALSE(desktop.mouse_as_finger);
  EXPECT_FALSE(desktop.minimise_deactivates);
  EXPECT_FALSE(desktop.honours_orientation_requests);
  EXPECT_EQ(desktop.screen_width, 0) << "the real display's";
  EXPECT_EQ(desktop.notch_inset, 0);
}

TEST(DeviceProfilesTest, TheIphoneNotchIsWithinWhatTheLayoutTakesAndItsNameIsAnIphoneModel) {
  const DeviceProfile& iphone = *findDeviceProfile("iphone");
  // In logical units the short side is 480; the layout caps the notch at 90.
  const double logical_inset = iphone.notch_inset * 480.0 / iphone.screen_width;
  EXPECT_GT(logical_inset, 40);
  EXPECT_LE(logical_inset, 90);
  EXPECT_EQ(iphone.product_name.substr(0, 6), "iPhone");
}

TEST(DeviceProfilesTest, NamesAreUniqueAndUnknownNamesFindNothing) {
  for (const auto& profile : deviceProfiles()) {
    // With a repeated name, the lookup could return only one of the two entries, and the address
    // of the other would not match.
    EXPECT_EQ(findDeviceProfile(profile.name), &profile) << profile.name;
  }
  // The desktop and the four devices in the table above; adding a profile means changing this
  // count too.
  EXPECT_EQ(deviceProfiles().size(), 5u);
  EXPECT_EQ(findDeviceProfile("Desktop"), nullptr);
  EXPECT_EQ(findDeviceProfile(""), nullptr);
}

}  // namespace
}  // namespace platform::desktop
