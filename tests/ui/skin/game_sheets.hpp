/*
 * Locates the built assets next to the running test binary, loads the start-up textures from them
 * and repacks those the skin screen uses into a Pictures. Constructing Sheets does all the
 * loading, so pictures() only picks out finished textures. A GL context has to exist first and
 * outlive both.
 */
#pragma once

#include <filesystem>
#include <stdexcept>

#include "atlas/asset_folder.hpp"
#include "atlas/startup_textures.hpp"
#include "atlas/texture_sheets.hpp"
#include "skin_rig.hpp"

namespace skin_testing {

/// The built assets beside the test program's build folder.
inline std::filesystem::path assetDir() {
  std::error_code error;
  // Resolves the link to the real executable, so /b/tests/run gives /b/tests/assets whatever the
  // working directory; a failure yields an empty path instead of throwing.
  const auto exe = std::filesystem::canonical("/proc/self/exe", error);
  if (error) return {};
  return exe.parent_path() / "assets";
}

/// The start-up textures read from the prebuilt sheets, as the game's start-up reads them.
struct Sheets {
  explicit Sheets(const std::filesystem::path& dir) : assets(dir) {
    const auto metrics = assets.glyphMetrics();
    if (!metrics) throw std::runtime_error("no glyph metrics");
    // The callback returns 0.5 on every call, so whatever draws on it is the same in each run.
    startup.registerAll(sheets, {nullptr, *metrics, [] { return 0.5; }});
    sheets.finishTextures(assets);
    startup.glyphs.makeImages();
  }

  skin_testing::Pictures pictures() const {
    skin_testing::Pictures p;
    const auto& menu = startup.menu;
    const auto& panel = startup.server_list.panel_buttons;
    p.screen = {menu.buttons.changebg_t->texture, panel.svo_t->texture, panel.svosh_t->texture};
    p.picker.selectcosmetic_t = menu.buttons.selectcosmetic_t->texture;
    // The picker's array sets the count, so accessory_os must hold at least as many entries.
    for (std::size_t k = 0; k < p.picker.accessories.size(); ++k) {
      p.picker.accessories[k] = startup.world.accessories.accessory_os[k].t->texture;
    }
    p.picker.a_none_t = startup.world.accessories.a_none_t->texture;
    auto& b = p.builder;
    b.buildskin_t = menu.buttons.buildskin_t->texture;
    b.buildclassic_t = menu.buttons.buildclassic_t->texture;
    b.eraser_t = startup.server_list.icons.eraser_t->texture;
    b.cw_t = menu.colour_wheel.cw_t->texture;
    b.cwb_t = menu.colour_wheel.cwb_t->texture;
    b.cwbo_t = menu.colour_wheel.cwbo_t->texture;
    b.cwp_t = menu.colour_wheel.cwp_t->texture;
    b.cwbp_t = menu.colour_wheel.cwbp_t->texture;
    b.cwbpsh_t = menu.colour_wheel.cwbpsh_t->texture;
    b.svcxsh_t = panel.svcxsh_t->texture;
    for (std::size_t c = 0; c < b.colours.size(); ++c) {
      // Only the first texture of each colour's set is taken.
      b.colours[c] = startup.world.segments.kmc_ts[c][0]->texture;
    }
    for (std::size_t s = 0; s < b.styles.size(); ++s) {
      b.styles[s] = startup.world.styles.nsk_ts[s]->texture;
      b.shines[s] = startup.world.styles.nsk_shine_ts[s]->texture;
    }
    return p;
  }

  // Members initialise in declaration order: sheets is built from assets and trace, so both must
  // stay above it.
  ui_testing::QuietTrace trace;
  atlas::AssetFolder assets;
  atlas::TextureSheets sheets{0, assets, trace};
  atlas::StartupTextures startup;
};

}  // namespace skin_testing
