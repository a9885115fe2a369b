#pragma once

#include <array>
#include <string>

namespace ui {

/// The settings panel's words in one language.
struct SettingsWords {
  std::string arrow_mode;     ///< Label of the arrow-mode button.
  std::string classic_mode;   ///< Label of the classic-mode button.
  std::string joystick_mode;  ///< Label of the joystick-mode button.
  std::string notice_1;       ///< The portrait notice's first line.
  std::string notice_2;       ///< Its second line.
  std::string locked;         ///< The lock note while the rotation is locked.
  std::string automatic;      ///< The lock note while the rotation follows the device.
  /// The panel's checkbox labels in row order: show names, fade my name, best graphics, wiggling
  /// food, map on top, double tap, look ahead, new music, new sounds.
  std::array<std::string, 9> checkboxes;
};

/// The words for a two-letter language ("en", "de", "es", "fr", "pt"); any other gets English.
[[nodiscard]] SettingsWords settingsWordsFor(const std::string& lang);

}  // namespace ui
