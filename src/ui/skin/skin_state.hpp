#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ui/button.hpp"

namespace ui {

/// What the skin screen, its carousel, the builder and the accessory picker read of each other:
/// the open and closing flags with their amounts, the stored custom skin in use and the four
/// buttons of the screen. Each field is written by the one component named beside it.
struct SkinState {
  // The skin screen (SkinScreen).
  double cska = 0;                 ///< Fade amount of the skin layer, 0..1.
  double choosing_skin_at_tm = 0;  ///< When the screen opened, ms.
  /// custom_skin: the stored custom-skin bytes read at opening, or what the builder stored.
  std::optional<std::vector<std::uint8_t>> custom_skin;
  bool want_custom_skin = false;  ///< The custom skin is the chosen one.

  // The builder (SkinBuilder).
  bool building_skin = false;      ///< Open, closing included.
  bool ending_build_skin = false;  ///< Closing.
  double bdska = 0;                ///< Opening amount, 0..1.
  double bskoy = 0;                ///< Upward shift of the camera for the builder, world units.

  // The accessory picker (AccessoryPicker).
  bool selecting_cosmetic = false;      ///< Open, closing included.
  bool ending_select_cosmetic = false;  ///< Closing.
  double secosa = 0;                    ///< Opening amount, 0..1.
  double secosoy = 0;                   ///< Upward shift of the camera for the picker, world units.

  // The screen's buttons, each made by its owner at its step of the start-up.
  std::shared_ptr<Button> changebgbtn;        ///< SkinScreen.
  std::shared_ptr<Button> skinokbtn;          ///< SkinScreen.
  std::shared_ptr<Button> buildskinbtn;       ///< SkinBuilder.
  std::shared_ptr<Button> selectcosmeticbtn;  ///< AccessoryPicker.

  /// The builder or the picker is open, its closing included: the carousel takes no touches.
  [[nodiscard]] bool subScreenOpen() const { return building_skin || selecting_cosmetic; }
  /// The builder or the picker is open and not closing: the other samples shrink away.
  [[nodiscard]] bool subScreenSteady() const {
    return (building_skin && !ending_build_skin) || (selecting_cosmetic && !ending_select_cosmetic);
  }
  /// The three buttons that the builder and the picker fade out and lock.
  void forEachSideButton(const auto& visit) const {
    for (const auto& b : {changebgbtn, selectcosmeticbtn, buildskinbtn})
      if (b) visit(*b);
  }
};

}  // namespace ui
