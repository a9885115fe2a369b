/*
 * Turns a background's name into textures and lays them out as a grid of tiles with an optional
 * stretched overlay. Choosing a background looks its name up in a fixed table, bakes tile and
 * overlay bitmaps, gives the camera the tile size, rebuilds the background sheet and then
 * repaints. Repainting can also be called alone, since it works from the textures, the camera's
 * tile size and the flags that the last choice left behind.
 */
#include "render/backgrounds.hpp"

#include <array>
#include <cmath>

#include "core/backgrounds.hpp"
#include "display/factories.hpp"
#include "paint/draw.hpp"
#include "zembo/to_int.hpp"

namespace render {
namespace {

constexpr int kTileMargin = 8;  // The tile bitmap's extra size; its inset of 1 leaves 6 of overlap.
constexpr int kOverlaySize = 100;
constexpr int kBlackTile = 512;
constexpr double kClassicMultiplier = 0.6;
constexpr double kClassicOffset = 4;

/// One background: its tile picture and size, px, and its overlay.
struct Tile {
  std::string_view name;
  std::string_view symbol;  ///< Empty for the black square drawn here.
  int width = 0;
  int height = 0;
  std::string_view overlay;  ///< Empty for none.
  double overlay_alpha = 0;
};

// The sizes are the step at which a picture repeats: they place the copies in the baked bitmap,
// the tiles on screen and the camera's wrap. They are not read from the picture, so a changed
// picture needs its entry changed too.
constexpr std::array<Tile, 21> kTiles = {{
    {"bluecube", "bg_bluecube", 872, 882, "fg_bluecube", 0.8},
    {"redcube", "bg_redcube", 872, 882, "fg_redcube", 0.8},
    {"purplecube", "bg_purplecube", 872, 882, "fg_purplecube", 0.8},
    {"bgee2", "bgee2", 800, 800, "", 0},
    {"hexb", "bg_hexB", 800, 693, "", 0},
    {"snakey", "bg_snakey", 800, 800, "", 0},
    {"circuits", "bg_circuits", 800, 800, "", 0},
    {"circuits2", "bg_circuits2", 800, 800, "", 0},
    {"stainedglass", "bg_stainedglass", 800, 800, "", 0},
    {"leaves", "bg_leaves", 800, 800, "", 0},
    {"hexice", "bg_hexice", 800, 800, "", 0},
    {"paint", "bg_paint", 800, 800, "", 0},
    {"kitties", "bg_kitties", 800, 786, "", 0},
    {"hearts", "bg_hearts", 800, 781, "", 0},
    {"seigaiha", "bg_seigaiha", 801, 810, "fg_bluecube", 0.6},
    {"graygrid", "bg_graygrid", 768, 768, "", 0},
    {"asanoha", "bg_asanoha", 600, 520, "", 0},
    {"black", "", kBlackTile, kBlackTile, "", 0},
    {"classic", "bgee_classic", 599, 519, "", 0},
    {"rizz", "bg_rizz", 800, 794, "", 0},
    {"usastar", "bg_usastar", 599, 519, "", 0},
}};
constexpr std::string_view kClassic = "classic";

// The result refers to an entry of the constant table, so it stays valid. The second search needs
// the classic entry to remain in the table; the last return only gives the function a result on
// every path.
const Tile& tileNamed(std::string_view name) {
  for (const Tile& tile : kTiles) {
    if (tile.name == name) return tile;
  }
  for (const Tile& tile : kTiles) {
    if (tile.name == kClassic) return tile;
  }
  return kTiles.front();
}

void drawAt(paint::Bitmap& target, const paint::Bitmap& picture, double x, double y) {
  paint::DrawOptions options;
  options.transform = paint::Matrix::translation(x, y);
  options.smoothed = true;
  paint::drawBitmap(target, picture, options);
}

}  // namespace

void Backgrounds::setBackground(std::string_view name, bool is_real) {
  if (name == bgn) return;
  const Tile& tile = tileNamed(name);
  // The table's spelling is kept, not the caller's, so an unknown name is remembered as "classic".
  bgn = tile.name;
  classic_bg = tile.name == kClassic;
  has_fg = false;
  if (tile.symbol.empty()) {
    bgei = paint::Bitmap(tile.width, tile.height);
    paint::fill(*bgei, 0xFF000000);
  } else {
    bgei = links_.library.picture(tile.symbol);
  }
  std::optional<paint::Bitmap> overlay;
  if (!tile.overlay.empty()) overlay = links_.library.picture(tile.overlay);
  fga = tile.overlay_alpha;
  for (const core::Background& listed : core::kBackgrounds) {
    if (listed.name == tile.name) bgl = listed.light;
  }

  Camera& camera = links_.camera;
  camera.bgw = tile.width;
  camera.bgh = tile.height;
  // For example, 599 by 519 gives halves of 299 and 259.
  const int half_width = tile.width / 2;  // The halves are cut to whole numbers.
  const int half_height = tile.height / 2;
  camera.bgw2 = half_width;
  camera.bgh2 = half_height;
  links_.view.bgx = 0;

  // The picture is drawn four times, one tile size apart, so the extra margin at the right and
  // bottom holds the start of the next repeat. Neighbouring tiles then overlap with matching
  // pixels and show no seam. If the library gave no picture, nothing is drawn into the bitmap.
  paint::Bitmap baked(tile.width + kTileMargin, tile.height + kTileMargin);
  if (bgei) {
    for (const int column : {0, 1}) {
      for (const int row : {0, 1}) drawAt(baked, *bgei, column * tile.width, row * tile.height);
    }
  }
  // Only the baked copy is changed; `bgei` keeps the picture's own colours.
  if (classic_bg) {
    paint::ColourTransform darker;
    darker.red_multiplier = darker.green_multiplier = darker.blue_multiplier = kClassicMultiplier;
    darker.red_offset = darker.green_offset = darker.blue_offset = kClassicOffset;
    paint::transformColours(baked, darker);
  }
  // A tiny bitmap stands in when there is no overlay, so the overlay's container gets a new bitmap
  // on every change and drops the previous one.
  paint::Bitmap baked_overlay(2, 2);
  if (overlay) {
    baked_overlay = paint::Bitmap(kOverlaySize, kOverlaySize);
    drawAt(baked_overlay, *overlay, 0, 0);
    has_fg = true;
  }

  atlas::TextureSheets& sheets = links_.sheets;
  // The two containers are made once, on the first background, and later changes only swap their
  // bitmaps. Both bitmaps must be in place before the sheet is updated, and the sheet before the
  // repaint, which builds images from the textures.
  if (bgp_t == nullptr) {
    auto none = [] { return paint::Bitmap(); };
    bgp_t = &sheets.prepareTexture(none, atlas::TextureSheets::kBackgroundSheet, true);
    bgp_t->inset = 1;
    fgp_t = &sheets.prepareTexture(none, atlas::TextureSheets::kBackgroundSheet, true);
    fgp_t->inset = 1;
  }
  bgp_t->bm = std::move(baked);
  fgp_t->bm = std::move(baked_overlay);
  sheets.updateTextureSheet(atlas::TextureSheets::kBackgroundSheet, kSheetSize);

  // This must be set before the repaint, which returns at once without it.
  bg_ever_set = true;
  repaintBackground();
  if (is_real) {
    real_bgn = bgn;
  } else {
    need_real_bg_again = true;
  }
}

void Backgrounds::repaintBackground() {
  if (!bg_ever_set || bgp_t == nullptr) return;
  const core::Layout& layout = links_.layout;
  const Camera& camera = links_.camera;
  // The smallest zoom shows the most world, so tiles counted for it suffice at every larger zoom.
  // The one added covers the part that scrolling uncovers: a width of 1600 at zoom 0.5 shows 3200
  // units, which is four tiles of 800, so five are laid.
  const double least_zoom = links_.view.min_gsc;
  wx = 1 + zembo::toInt(std::ceil(layout.mww / least_zoom / camera.bgw));
  wy = 1 + zembo::toInt(std::ceil(layout.mhh / least_zoom / camera.bgh));
  display::Container& tiles = *links_.layers.bg_layer;
  // The list is the record of which images this class put in the layer, so they are removed before
  // it is emptied.
  for (const auto& image : bgs) tiles.removeChild(*image);
  bgs.clear();
  for (int i = 0; i < wx; ++i) {
    for (int j = 0; j < wy; ++j) {
      auto image = display::newImage(bgp_t->texture);
      // The grid is centred on the layer's origin: five tiles of 800 start at -2000 and end at
      // 2000.
      image->x = i * camera.bgw - wx * camera.bgw / 2;
      image->y = j * camera.bgh - wy * camera.bgh / 2;
      tiles.addChild(image);
      bgs.push_back(std::move(image));
    }
  }
  display::Container& overlay_layer = *links_.layers.bg_fg_layer;
  if (fg_ii) overlay_layer.removeChild(*fg_ii);
  fg_ii.reset();
  if (has_fg) {
    fg_ii = display::newImage(fgp_t->texture);
    fg_ii->alpha = fga;
    fg_ii->pivot_x = fgp_t->texture.width() / 2;
    fg_ii->pivot_y = fgp_t->texture.height() / 2;
    // The longer side gets the screen's size plus 2 and the shorter one the mean of both, which is
    // never less than it needs. A 1600 by 900 screen gives 1602 by 1252, so the overlay covers the
    // screen with less distortion than an exact fit.
    const double spread = (layout.mww + 2 + layout.mhh + 2) / 2;
    const bool wide = layout.mww > layout.mhh;
    fg_ii->setWidth(wide ? layout.mww + 2 : spread);
    fg_ii->setHeight(wide ? spread : layout.mhh + 2);
    overlay_layer.addChild(fg_ii);
  }
}

}  // namespace render
