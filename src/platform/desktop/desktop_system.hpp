#pragma once

#include <string>
#include <string_view>

#include "platform/desktop/device_profiles.hpp"
#include "platform/rating.hpp"
#include "platform/system.hpp"

namespace platform::desktop {

/// True for an http or https link with a host and no spaces or control characters.
[[nodiscard]] bool isWebLink(std::string_view url);
/// The two lower-case letters of a locale's language ("pt" of "pt_BR"); "en" when there are none.
[[nodiscard]] std::string languageOf(std::string_view locale);

/// The runtime over SDL: the profile's version text, the preferred locale, the screen saver and
/// the system's link opener (SDL starts it without a shell).
class DesktopSystem : public System {
 public:
  explicit DesktopSystem(const DeviceProfile& profile) : profile_(profile) {}

  [[nodiscard]] std::string runtimeVersion() const override {
    return std::string(profile_.runtime_version);
  }
  [[nodiscard]] std::string language() const override;
  void setKeepAwake(bool on) override;
  bool openLink(std::string_view url) override;

 private:
  const DeviceProfile& profile_;
};

/// The desktop has no app store: review requests are unsupported.
class NoRating : public Rating {
 public:
  void setUp(std::string_view /*store_app_id*/) override {}
  [[nodiscard]] bool reviewSupported() const override { return false; }
  void requestReview() override {}
};

}  // namespace platform::desktop
