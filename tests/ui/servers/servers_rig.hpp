#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "atlas/display_layers.hpp"
#include "atlas/glyph_set.hpp"
#include "core/rig.hpp"
#include "display/factories.hpp"
#include "input/touch_regions.hpp"
#include "net/server_list.hpp"
#include "render/bitmap_text.hpp"
#include "ui/button.hpp"
#include "ui/menu/main_menu.hpp"
#include "ui/menu_stage.hpp"
#include "ui/rig.hpp"
#include "ui/servers/server_code_pad.hpp"
#include "ui/servers/server_list_screen.hpp"

namespace servers_testing {

using ui_testing::texture;

/// The list's pictures at their art sizes.
inline ui::ServerListScreenTextures plainListTextures() {
  return {texture(64, 64),   texture(217, 116), texture(297, 196),
          texture(285, 184), texture(32, 64),   texture(537, 116),
          texture(179, 39),  texture(120, 120), texture(40, 40)};
}

/// The keypad's pictures at their art sizes.
inline ui::ServerCodePadTextures plainPadTextures() {
  ui::ServerCodePadTextures t;
  t.svbg_t = texture(64, 64);
  t.svdb_t = texture(197, 197);
  t.svdbsh_t = texture(277, 277);
  for (auto& digit : t.svdb_ts) digit = texture(60, 90);
  for (auto& digit : t.svd_ts) digit = texture(54, 67);
  t.svb_t = texture(54, 67);
  t.svcc_t = texture(240, 100);
  t.svccsh_t = texture(80, 33);
  return t;
}

/// The network client's list as the screens see it: entries in a fixed order, the chosen one
/// and whether the player forced it.
class FakeChoices : public ui::ServerChoices {
 public:
  std::vector<net::ServerPtr> shownEntries(int& csid) override {
    ++rebuilds;
    csid = bso ? bso->sid : -1;
    std::vector<net::ServerPtr> shown;
    for (const auto& e : sos) {
      if (e->active || e == bso) shown.push_back(e);
    }
    return shown;
  }
  [[nodiscard]] const std::vector<net::ServerPtr>& entries() const override { return sos; }
  void force(const net::ServerPtr& entry) override {
    bso = entry;
    forcing = true;
  }

  /// Appends a server: its id, ping (ms) and whether it is active.
  net::ServerPtr add(int sid, double ptm, bool active = true) {
    auto e = std::make_shared<net::ServerEntry>();
    e->sid = sid;
    e->ptm = ptm;
    e->active = active;
    sos.push_back(e);
    return e;
  }

  std::vector<net::ServerPtr> sos;
  net::ServerPtr bso;
  bool forcing = false;
  int rebuilds = 0;
};

/// The main menu, the server list and the keypad over the real core, buttons, layout and touch
/// regions, wired as Main wires them, on a 1280 x 720 stage (1.5 px a logical unit).
struct ServersRig : ui_testing::MenuStage {
  ServersRig(const atlas::GlyphSet& glyph_set, const ui::ServerListScreenTextures& list_textures,
             const ui::ServerCodePadTextures& pad_textures)
      : MenuStage(glyph_set),
        list({buttons, *layers.servers_layer, *layers.servers_back_layer,
              *layers.servers_front_layer, core.state, core.clock_, screen, layout, text, choices},
             list_textures),
        pad({buttons, *layers.servercode_layer, *layers.servercode_back_layer,
             *layers.servercode_front_layer, *layers.sid_batch, core.state, core.clock_, screen,
             layout, choices, list},
            pad_textures) {
    layout.on_place_menu_buttons = [this] {
      menu.placeButtons();
      list.placeBackdrop();
      pad.placeBackdrop();
    };
    layout.on_place_server_code = [this] {
      list.repositionEnterServerIDBtn();
      pad.placeCancelButton();
    };
    layout.on_place_game_view = [this] {
      menu.placeBackdrop();
      list.placeGrid();
    };
    menu.servers_shown = [this] { return list.servers_shown; };
    menu.settings_shown = [this] { return settings_shown; };
    menu.on_open_servers = [this] { list.showServers(); };
    menu.on_open_settings = [this] { ++settings_opened; };
    list.settings_shown = [this] { return settings_shown; };
    list.on_disable_main_menu = [this] { menu.disableMainMenu(); };
    list.on_enable_main_menu = [this] { menu.enableMainMenu(); };

    list.createBackdrop();
    pad.createBackdrop();
    pad.createKeys();
    menu.createMenu(nullptr);
    menu.createSkinButton();
    menu.createServerButton();
    list.createButtons();
    pad.createCancelButton();
    menu.createSettingsButton();
    layout.built_game = true;
    layout.resize();
  }

  /// One frame, 16 ms long: the menu's, the buttons' and the two panels' steps in their order.
  void frame() {
    core.clock.now_ms += 16;
    core::FrameClock& clock = core.clock_;
    clock.readClock();
    clock.countFrame();
    clock.clampTicks(core.state.single_player);
    menu.stepAnimations();
    buttons.step();
    list.stepFade();
    pad.stepFade();
    pad.stepCode();
    clock.endFrame();
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }
  /// The server button that shows `sid`, or none.
  [[nodiscard]] std::shared_ptr<ui::Button> serverButton(int sid) const {
    for (std::size_t i = 0; i < list.svabtns.size(); ++i) {
      if (list.svabtn_entries[i]->sid == sid) return list.svabtns[i];
    }
    return nullptr;
  }
  /// Types a code on the keypad's keys.
  void type(std::initializer_list<int> digits) {
    for (const int d : digits) tap(*pad.svcbtns.at(static_cast<std::size_t>(d)));
  }

  bool settings_shown = false;
  int settings_opened = 0;
  FakeChoices choices;
  ui::ServerListScreen list;
  ui::ServerCodePad pad;
};

}  // namespace servers_testing
