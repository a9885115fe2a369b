/*
 * Builds the fixed tree of layers and batches that the program draws into, and tests whether the
 * renderer clips by masks. Children are drawn in the order they are added, so the order of
 * statements in the constructor is the stacking order on screen. The mask test hangs temporary
 * nodes on the root, draws it into a bitmap and judges a single pixel.
 */
#include "atlas/display_layers.hpp"

#include <algorithm>

#include "display/factories.hpp"
#include "display/image.hpp"
#include "display/shape.hpp"
#include "paint/bitmap.hpp"

namespace atlas {
namespace {

constexpr int kProbeSquare = 64;  // Side of the self-test's quads, px.
constexpr int kProbeBitmap = 96;  // Side of the bitmap the stage is drawn into, px.
constexpr std::uint32_t kProbeBlue = 0x00000B;
constexpr int kProbeX = 32;  // A pixel above the lens, which spans y 16 to 48 at x 32.
constexpr int kProbeY = 6;
// The probe reads 0 or 11, so a limit of 3 tells them apart and still tolerates small rounding in
// the drawn colour.
constexpr int kMostBlueOfWorkingMasks = 3;

// Appends the new layer on top of the children `parent` already has; moving a call therefore
// changes what covers what.
std::shared_ptr<display::Container> layerIn(display::Container& parent, bool visible = true) {
  auto layer = display::newSprite();
  layer->visible = visible;
  parent.addChild(layer);
  return layer;
}

std::shared_ptr<display::MeshBatch> batchIn(display::Container& parent,
                                            display::BlendMode blend = display::BlendMode::kAuto) {
  auto batch = display::newMeshBatch();
  batch->blend = blend;
  parent.addChild(batch);
  return batch;
}

}  // namespace

DisplayLayers::DisplayLayers(display::Container& starfield, double force_game_scale,
                             bool development) {
  using display::BlendMode;
  all_layer = layerIn(starfield);
  // Everything below inherits this scale, so no inner layer applies it again.
  all_layer->scale_x = all_layer->scale_y = force_game_scale;

  gameholder_layer = layerIn(*all_layer);
  bg_layer = layerIn(*gameholder_layer);
  bg_fg_layer = layerIn(*gameholder_layer);
  game_layer = layerIn(*gameholder_layer);
  moving_outline_food_batch = batchIn(*game_layer);
  moving_food_batch = batchIn(*game_layer, BlendMode::kAdd);
  name_batch = batchIn(*game_layer);
  snake_batch = batchIn(*game_layer);
  border_layer = layerIn(*game_layer);
  // Made without `batchIn`, which would attach it to a parent and draw it with the world.
  border_batch = display::newMeshBatch();
  prey_batch = batchIn(*game_layer, BlendMode::kAdd);
  snake_add_batch = batchIn(*game_layer, BlendMode::kAdd);
  accessories_batch = batchIn(*game_layer);

  stats_layer = layerIn(*all_layer);
  stats_add_layer = layerIn(*all_layer);
  stats_add_layer->blend = BlendMode::kAdd;
  login_layer = layerIn(*all_layer);

  // Only the screen's outer layer is hidden. Its inner layers stay visible, so showing the screen
  // takes this one flag.
  skin_layer = layerIn(*all_layer, false);
  skin_back_layer = layerIn(*skin_layer);
  skin_front_layer = layerIn(*skin_layer);

  settings_layer = layerIn(*all_layer, false);
  settings_bg_layer = layerIn(*settings_layer);
  settings_back_layer = layerIn(*settings_layer);
  settings_front_layer = layerIn(*settings_layer);
  settings_text_layer = layerIn(*settings_layer);

  servers_layer = layerIn(*all_layer, false);
  servers_back_layer = layerIn(*servers_layer);
  servers_front_layer = layerIn(*servers_layer);

  servercode_layer = layerIn(*all_layer, false);
  servercode_back_layer = layerIn(*servercode_layer);
  servercode_front_layer = layerIn(*servercode_layer);
  sid_batch = batchIn(*servercode_layer);
  sid_batch->scale_x = sid_batch->scale_y = 0.75;
  // The offset is in the parent's units and is not shrunk by the batch's own scale: a point at y
  // 40 in the batch lands at 40 * 0.75 - 200 = -170.
  sid_batch->y = -200;

  arrow_batch = batchIn(*all_layer);
  arrow_add_batch = batchIn(*all_layer, BlendMode::kAdd);
  if (development) debug_batch = batchIn(*all_layer, BlendMode::kAdd);

  bubble_shadow_layer = layerIn(*all_layer);
  bubble_glow_layer = layerIn(*all_layer);
  bubble_glow_layer->blend = BlendMode::kScreen;
  bubble_text_layer = layerIn(*all_layer);

  // A sibling of `all_layer`, not a child, so it needs the scale set again and can show while the
  // rest is hidden. Being added last puts it on top.
  keyboard_layer = layerIn(starfield, false);
  keyboard_layer->scale_x = keyboard_layer->scale_y = force_game_scale;
}

int maskProbeBlue(display::Container& root, display::Renderer& renderer, bool masked) {
  // Gives the probed pixel a known colour, so that clipped blue leaves exactly 0 there.
  auto black = std::make_shared<display::Quad>(kProbeSquare, kProbeSquare, 0x000000);
  root.addChild(black);

  auto holder = display::newSprite();
  holder->addChild(std::make_shared<display::Quad>(kProbeSquare, kProbeSquare, kProbeBlue));
  auto lens = std::make_shared<display::Shape>();
  lens->beginFill(0x000000);
  // Each curve reaches halfway to its control point: at x 32 the upper one is at (32 + 2 * 0 + 32)
  // / 4 = 16, ten pixels below the probe.
  lens->moveTo(0, 32);
  lens->curveTo(32, 0, 64, 32);
  lens->curveTo(32, 64, 0, 32);
  lens->endFill();
  // With the mask left off, the lens is an ordinary child of `holder`, and zero alpha keeps it
  // from painting.
  lens->alpha = 0;
  holder->addChild(lens);
  if (masked) holder->setMask(lens);
  root.addChild(holder);

  paint::Bitmap stage(kProbeBitmap, kProbeBitmap);
  // A failed draw makes the result 0, which `masksAreBroken` takes as working masks.
  const bool drawn = renderer.drawToBitmap(root, stage);

  // Both nodes come off whether or not the draw succeeded, so no return leaves them in the tree.
  root.removeChild(*holder);
  root.removeChild(*black);
  // Only the colour counts: every pixel is taken as opaque.
  return drawn ? static_cast<int>(stage.at(kProbeX, kProbeY) & 0xFF) : 0;
}

bool masksAreBroken(display::Container& root, display::Renderer& renderer) {
  return maskProbeBlue(root, renderer) > kMostBlueOfWorkingMasks;
}

}  // namespace atlas
