#pragma once

#include <array>
#include <functional>

#include "atlas/mascot_textures.hpp"
#include "atlas/texture_sheets.hpp"

namespace atlas {

/// Buttons of the main menu and the skin screen.
struct MenuButtonTextures {
  GameTextureContainer* changeskin_t = nullptr;
  GameTextureContainer* changebg_t = nullptr;
  GameTextureContainer* buildskin_t = nullptr;
  GameTextureContainer* selectcosmetic_t = nullptr;
  GameTextureContainer* revert_t = nullptr;  ///< Placed on its sheet, shown by nothing.
  GameTextureContainer* chooseserver_t = nullptr;
  GameTextureContainer* pvp_t = nullptr;  ///< The privacy button.
  GameTextureContainer* buildclassic_t = nullptr;
  GameTextureContainer* playonline_t = nullptr;
  GameTextureContainer* playoffline_t = nullptr;
};

/// The skin builder's colour wheel and its knobs.
struct ColourWheelTextures {
  GameTextureContainer* cw_t = nullptr;      ///< The hue and saturation wheel.
  GameTextureContainer* cwb_t = nullptr;     ///< Its white backing disc.
  GameTextureContainer* cwbo_t = nullptr;    ///< The ring's highlight.
  GameTextureContainer* cwp_t = nullptr;     ///< The knob disc.
  GameTextureContainer* cwbp_t = nullptr;    ///< The knob on the rim.
  GameTextureContainer* cwbpsh_t = nullptr;  ///< Its shadow.
};

/// The speech bubble.
struct BubbleTextures {
  GameTextureContainer* bubble_t = nullptr;     ///< Body, tinted.
  GameTextureContainer* bubble_w_t = nullptr;   ///< Shading over the body.
  GameTextureContainer* bubble_sh_t = nullptr;  ///< Shadow under it.
};

/// The logo: one glyph per letter of the game's name, their shadows and the sweeping shine.
struct LogoTextures {
  static constexpr int kGlyphCount = 10;
  std::array<GameTextureContainer*, kGlyphCount> logo_ts{};  ///< Glyph 1 first.
  /// Shadow of each glyph; glyph 9 has none of its own and shows glyph 3's.
  std::array<GameTextureContainer*, kGlyphCount> logo_sh_ts{};
  GameTextureContainer* lshine_t = nullptr;
};

/// The settings panel: checkboxes, the portrait notice, the gear and the control-mode buttons.
struct SettingsTextures {
  GameTextureContainer* checkboxsh_t = nullptr;
  GameTextureContainer* checkbox_t = nullptr;
  GameTextureContainer* phone_icon_t = nullptr;
  GameTextureContainer* checkmark_t = nullptr;
  GameTextureContainer* settings_t = nullptr;  ///< The gear of the Settings button.
  GameTextureContainer* sbg_t = nullptr;       ///< Panel backdrop.
  GameTextureContainer* svbg_t = nullptr;      ///< Server-list and server-code backdrop.
  GameTextureContainer* cmbsh_t = nullptr;
  GameTextureContainer* cmb_t = nullptr;
  GameTextureContainer* cmbh_t = nullptr;
  GameTextureContainer* arrowmode_t = nullptr;
  GameTextureContainer* classicmode_t = nullptr;
  GameTextureContainer* joystickmode_t = nullptr;
};

/// The nickname box and the on-screen keyboard.
struct KeyboardTextures {
  GameTextureContainer* nickbg_t = nullptr;
  GameTextureContainer* stb_t = nullptr;  ///< Placed on its sheet, shown by nothing.
  GameTextureContainer* kbb_t = nullptr;  ///< Keyboard backdrop.
  GameTextureContainer* tbi_t = nullptr;  ///< Caret and the name's mask.
  GameTextureContainer* kbk_t = nullptr;
  GameTextureContainer* kbsqk_t = nullptr;
  GameTextureContainer* kbsp_t = nullptr;
  GameTextureContainer* kb123_t = nullptr;
  GameTextureContainer* chdel_t = nullptr;
  GameTextureContainer* chcaps1_t = nullptr;
  GameTextureContainer* chcaps2_t = nullptr;
  GameTextureContainer* chcaps3_t = nullptr;
};

/// The skin builder's current colour, 0..255 per channel.
struct BuilderColour {
  int bsk_rr = 128;
  int bsk_gg = 128;
  int bsk_bb = 128;
};

/// The sizes that the menu's textures were drawn at, which their users lay them out by.
struct MenuSizes {
  double starburst_sz = 800;     ///< px.
  double bubble_sz = 300;        ///< Bubble disc diameter, px.
  double bubble_spike_sz = 100;  ///< px.
  double bubble_pad = 4;         ///< px.
  double bubble_sh_pad = 25;     ///< px.
  double logo_shsz = 18;         ///< px.
  double nick_w = 170;           ///< Nickname box's straight edge, px.
  double nick_h = 40;            ///< Nickname box's height, px.
  double nick_px = 117;          ///< The box's centre in its cropped texture, px.
  double nick_py = 30;           ///< px.
};

/// Every texture of the first registration block, and the builder's starting colour.
struct MenuTextures {
  MenuButtonTextures buttons;
  ColourWheelTextures colour_wheel;
  GameTextureContainer* starburst_t = nullptr;  ///< One ray of the mascot's starburst.
  MascotTextures mascot;
  BubbleTextures bubble;
  LogoTextures logo;
  SettingsTextures settings;
  GameTextureContainer* arrow_t = nullptr;  ///< The arrow-control pointer.
  GameTextureContainer* lbg_t = nullptr;    ///< The main menu's backdrop.
  KeyboardTextures keyboard;
  GameTextureContainer* scorebg_t = nullptr;  ///< Behind the final scores.
  BuilderColour builder_colour;
};

/// Registers the menu, mascot, nickname-box and keyboard textures in their fixed order (the
/// first block of start-up) and draws the builder's starting colour, a random order of 255, 128
/// and 64. `random` gives uniform numbers in [0, 1).
MenuTextures registerMenuTextures(TextureSheets& sheets, const Library& library,
                                  const std::function<double()>& random);

}  // namespace atlas
