// The server list and the keypad drawn with the built art on a real GL context, in both
// orientations. With NOODLEBOOP_LOOK naming a folder the pictures are written there as PNGs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "atlas/asset_folder.hpp"
#include "atlas/startup_textures.hpp"
#include "display/renderer.hpp"
#include "paint/png.hpp"
#include "support/display/offscreen_gl.hpp"
#include "support/platform/fake_clock.hpp"
#include "ui/servers/servers_rig.hpp"

namespace {

using platform::Orientation;

// The build puts its assets beside the test programs.
std::filesystem::path assetFolder() {
  // The link names the running program itself, so the folder is found from whatever directory the
  // test is started in.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets";
}

struct BuiltArt {
  // The order matters: the sheets are started, the textures registered on them, the sheets
  // finished from the asset folder, and only then the glyph images made. Both list() and pad()
  // read texture pointers that are ready once this has run.
  BuiltArt() {
    sheets.startTextures();
    const std::optional<std::vector<double>> metrics = assets.glyphMetrics();
    if (!metrics) throw std::runtime_error("no glyph metrics in " + assetFolder().string());
    startup.registerAll(sheets, {nullptr, *metrics, [] { return 0.25; }});
    sheets.finishTextures(assets);
    startup.glyphs.makeImages();
  }
  // The result is filled by position, not by name, and the entries share one type, so two swapped
  // lines would still compile and put the wrong picture on a button. The order is that of
  // plainListTextures() in the rig.
  [[nodiscard]] ui::ServerListScreenTextures list() const {
    const atlas::ServerCodeTextures& code = startup.server_list.server_code;
    const atlas::PanelButtonTextures& panel = startup.server_list.panel_buttons;
    return {startup.menu.settings.svbg_t->texture,
            code.svab_t->texture,
            code.svabsh_t->texture,
            code.svabh_t->texture,
            code.pingbar_t->texture,
            panel.svesi_t->texture,
            panel.svesish_t->texture,
            panel.svcx_t->texture,
            panel.svcxsh_t->texture};
  }
  [[nodiscard]] ui::ServerCodePadTextures pad() const {
    const atlas::ServerCodeTextures& code = startup.server_list.server_code;
    const atlas::PanelButtonTextures& panel = startup.server_list.panel_buttons;
    ui::ServerCodePadTextures t;
    t.svbg_t = startup.menu.settings.svbg_t->texture;
    t.svdb_t = code.svdb_t->texture;
    t.svdbsh_t = code.svdbsh_t->texture;
    // Index d is the digit itself, in both the key pictures and the typed digits.
    for (std::size_t d = 0; d < 10; ++d) {
      t.svdb_ts[d] = code.svdb_ts[d]->texture;
      t.svd_ts[d] = code.svd_ts[d]->texture;
    }
    t.svb_t = code.svb_t->texture;
    t.svcc_t = panel.svcc_t->texture;
    t.svccsh_t = panel.svccsh_t->texture;
    return t;
  }

  // Members are built in the order they are declared, and the sheets are constructed from the
  // trace and the assets, so those two must stay above them.
  ui_testing::QuietTrace trace;
  atlas::AssetFolder assets{assetFolder()};
  atlas::TextureSheets sheets{0, assets, trace};
  atlas::StartupTextures startup;
};

/// Counts the pixels of `shot` inside the stage rectangle of `node` that differ from `backdrop`.
int changedPixels(const paint::Bitmap& shot, const display::Node& node, std::uint32_t backdrop) {
  // A node without bounds counts as zero changed pixels, which fails the callers' lower limits
  // instead of passing unseen.
  const auto box = node.boundsIn(nullptr);
  if (!box) return 0;
  int changed = 0;
  // The rectangle is cut to the picture, so a node partly off the stage never reads outside the
  // bitmap. The right and bottom edges are exclusive.
  for (int y = std::max(0, zembo::toInt(box->y));
       y < std::min(shot.height, zembo::toInt(box->bottom())); ++y) {
    for (int x = std::max(0, zembo::toInt(box->x));
         x < std::min(shot.width, zembo::toInt(box->right())); ++x) {
      if (shot.at(x, y) != backdrop) ++changed;
    }
  }
  return changed;
}

TEST(ServerScreensLook, ListAndKeypadDrawWithTheirArtInBothOrientations) {
  // Locals are destroyed in reverse order, so the context declared first outlives the art, the rig
  // and the renderer.
  display_testing::OffscreenGl gl;
  BuiltArt art;
  servers_testing::ServersRig r{art.startup.glyphs, art.list(), art.pad()};
  fakes::FakeClock clock;
  display::Renderer renderer(clock);
  const double pings[] = {38, 52, 71, 96, 120, 150, 190, 240, 280, 9999998, 9999998, 9999998};
  int sid = 1007;
  // The id grows before each call: the twelve servers get 1020, 1033 and so on up to 1163.
  for (const double ping : pings) r.choices.add(sid += 13, ping);
  r.choices.bso = r.choices.sos[2];  // Highlighted.
  const char* look = std::getenv("NOODLEBOOP_LOOK");

  for (const auto turn : {Orientation::kTurnedLeft, Orientation::kUpright}) {
    r.layouts.stage.turn(turn);
    r.tap(*r.menu.serverbtn);
    r.frames(12);
    const std::string shape = r.screen.portrait ? "portrait" : "landscape";
    // The size is read anew on each pass, because the turn swaps the stage's width and height.
    paint::Bitmap shot(static_cast<int>(r.screen.true_ww), static_cast<int>(r.screen.true_hh));
    ASSERT_TRUE(renderer.drawToBitmap(*r.starfield, shot));
    if (look != nullptr)
      (void)paint::savePng(shot, std::string(look) + "/servers_" + shape + ".png");
    // Every button shows its art over the backdrop, which the screen's corner shows alone.
    const std::uint32_t backdrop = shot.at(2, 2);
    for (const auto& b : r.list.svabtns) EXPECT_GT(changedPixels(shot, *b->ii, backdrop), 100);
    EXPECT_GT(changedPixels(shot, *r.list.servercodebtn->ii, backdrop), 100);
    EXPECT_GT(changedPixels(shot, *r.list.servercancelxbtn->ii, backdrop), 20);

    // The keypad is opened over the list, and two digits are typed so that sid_batch has something
    // to draw.
    r.tap(*r.list.servercodebtn);
    r.frames(12);
    r.type({4, 2});
    r.frames(12);
    ASSERT_TRUE(renderer.drawToBitmap(*r.starfield, shot));
    if (look != nullptr)
      (void)paint::savePng(shot, std::string(look) + "/servercode_" + shape + ".png");
    for (const auto& key : r.pad.svcbtns) EXPECT_GT(changedPixels(shot, *key->ii, backdrop), 100);
    EXPECT_GT(changedPixels(shot, *r.layers.sid_batch, backdrop), 100);

    // The panels close in reverse order, each given frames enough to end its fade. The next pass
    // starts from the menu, whose server button does not answer while the list is open.
    r.tap(*r.pad.servercodecancelbtn);
    r.frames(12);
    r.tap(*r.list.servercancelxbtn);
    r.frames(21);
  }
}

}  // namespace
