#pragma once

#include <array>

#include "atlas/texture_sheets.hpp"
#include "paint/font.hpp"

namespace atlas {

/// The server list and the server-code keypad.
struct ServerCodeTextures {
  std::array<GameTextureContainer*, 10> svd_ts{};  ///< Typed digits, `svd0_t` to `svd9_t`.
  GameTextureContainer* svb_t = nullptr;           ///< The blinking caret after the digits.
  GameTextureContainer* svdh_t = nullptr;     ///< Entry 10 of the typed digits, typed by no key.
  GameTextureContainer* svabsh_t = nullptr;   ///< Shadow of a server entry.
  GameTextureContainer* svab_t = nullptr;     ///< Server entry button.
  GameTextureContainer* pingbar_t = nullptr;  ///< White: the ping bars, stretched and tinted.
  GameTextureContainer* svabh_t = nullptr;    ///< Highlight of the chosen entry.
  GameTextureContainer* svdbsh_t = nullptr;   ///< Shadow of a keypad key.
  GameTextureContainer* svdb_t = nullptr;     ///< Face of a keypad key.
  std::array<GameTextureContainer*, 10> svdb_ts{};  ///< Key labels, `svdb0_t` to `svdb9_t`.
};

/// The learn button and its layers.
struct LearnButtonTextures {
  GameTextureContainer* lrnbsh_t = nullptr;
  GameTextureContainer* lrnb_t = nullptr;    ///< Face, tinted.
  GameTextureContainer* lrnb_l_t = nullptr;  ///< Lights, drawn at twice their size.
  GameTextureContainer* lrnb_d_t = nullptr;  ///< Darks, drawn at twice their size.
};

/// Four icons that live on the world sheet.
struct IconTextures {
  GameTextureContainer* icon_pj_t = nullptr;
  GameTextureContainer* icon_website_t = nullptr;
  GameTextureContainer* happylock_t = nullptr;
  GameTextureContainer* eraser_t = nullptr;
};

/// Buttons of the settings panel and of the server-code screen.
struct PanelButtonTextures {
  GameTextureContainer* svesi_t = nullptr;  ///< Enter server code.
  GameTextureContainer* svesish_t = nullptr;
  GameTextureContainer* svo_t = nullptr;  ///< OK.
  GameTextureContainer* svosh_t = nullptr;
  GameTextureContainer* svd_t = nullptr;  ///< Done.
  GameTextureContainer* uis_t = nullptr;  ///< Control setting.
  GameTextureContainer* uissh_t = nullptr;
  GameTextureContainer* boostsetting_t = nullptr;
  GameTextureContainer* boostsettingboost_t = nullptr;
  GameTextureContainer* boostsettingjoystick_t = nullptr;
  GameTextureContainer* uisetting_h_t = nullptr;
  GameTextureContainer* svcc_t = nullptr;  ///< Cancel.
  GameTextureContainer* svccsh_t = nullptr;
  GameTextureContainer* svcx_t = nullptr;  ///< Close of the server-code screen.
  GameTextureContainer* svcxsh_t = nullptr;
};

/// The first control block: server list, keypad, learn button, icons and panel buttons.
struct ServerListTextures {
  ServerCodeTextures server_code;
  LearnButtonTextures learn_button;
  IconTextures icons;
  PanelButtonTextures panel_buttons;
};

/// The in-game controls.
struct GameControlTextures {
  GameTextureContainer* boost_t = nullptr;
  GameTextureContainer* joystick_bg_t = nullptr;
  GameTextureContainer* joystick_t = nullptr;
  GameTextureContainer* flippa_t = nullptr;
};

/// The two-team mode's buttons, emblems and score bars: blank but for the bars.
struct TeamTextures {
  GameTextureContainer* ulmorabtn_t = nullptr;
  GameTextureContainer* garvobtn_t = nullptr;
  GameTextureContainer* ulmora_t = nullptr;
  GameTextureContainer* garvo_t = nullptr;
  GameTextureContainer* rect_t = nullptr;  ///< A plain white rectangle.
};

/// The second control block: controls, team pictures, trash can, badges, sound and spinner.
struct ControlTextures {
  GameControlTextures controls;
  TeamTextures teams;
  GameTextureContainer* trashcan_t = nullptr;
  GameTextureContainer* trashcan_lid_t = nullptr;
  GameTextureContainer* alert_t = nullptr;
  GameTextureContainer* btnleftup_t = nullptr;  ///< Left end of a rounded button; not shown.
  GameTextureContainer* btnmidup_t = nullptr;   ///< Its middle; not shown.
  GameTextureContainer* orientation_t = nullptr;
  GameTextureContainer* spinscreen_t = nullptr;
  GameTextureContainer* audiospeaker_t = nullptr;
  GameTextureContainer* audiowaves_t = nullptr;
  GameTextureContainer* audiox_t = nullptr;  ///< Never made into an image.
  GameTextureContainer* music_t = nullptr;
  GameTextureContainer* connect_spinner_t = nullptr;  ///< Tinted while connecting.
};

/// Registers the server-list, keypad, learn-button, icon and panel-button textures (after the
/// world's accessories). `keypad_font` (Nunito Black) sets the keypad's digits and
/// must be given when the sheets are drawing.
ServerListTextures registerServerListTextures(TextureSheets& sheets, const Library& library,
                                              const paint::Font* keypad_font);

/// Registers the in-game control, team, trash-can, badge, sound and spinner textures (after the
/// food textures, before the glyph set).
ControlTextures registerControlTextures(TextureSheets& sheets, const Library& library);

}  // namespace atlas
