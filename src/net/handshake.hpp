#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/preferences.hpp"
#include "net/service.hpp"
#include "zembo/random.hpp"

namespace net {

/// What the normal settings block reports of the player's choices.
struct SettingsBlockValues {
  int platform = 2;  ///< 1 iOS, 2 Android, 0 other builds (the byte is left out).
  core::Preferences prefs;
  std::string bgn;  ///< The background's name.
};

/// The settings block sent when the connection opens (normal form).
[[nodiscard]] std::vector<std::uint8_t> settingsBlock(const SettingsBlockValues& values);
/// The settings block's team form: the player asks for team 1 or 2.
[[nodiscard]] std::vector<std::uint8_t> teamBlock(int want_team);

/// The 8 letters that answer a challenge; their case comes from `random`.
[[nodiscard]] std::array<std::uint8_t, 8> challengeAnswer(std::span<const std::uint8_t> challenge,
                                                          zembo::Random& random);

/// What the login message carries.
struct LoginValues {
  std::u16string nick;               ///< At most 24 code units; each sent as its low 8 bits.
  int skin = 0;                      ///< Skin number, sent modulo 256.
  int accessory = 255;               ///< Accessory number, sent modulo 256; 255 none.
  std::vector<std::uint8_t> custom;  ///< Custom-skin bytes as stored; empty without one.
};

/// The login message "s".
[[nodiscard]] std::vector<std::uint8_t> loginMessage(const LoginValues& values,
                                                     const ServiceSettings& service);

/// UTF-16 code units of a UTF-8 text; a byte that is no UTF-8 stands for itself.
[[nodiscard]] std::u16string utf16(std::string_view text);
/// UTF-8 of UTF-16 code units; a lone surrogate becomes U+FFFD.
[[nodiscard]] std::string utf8(std::u16string_view units);

}  // namespace net
