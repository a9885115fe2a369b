/*
 * Builds the layer tree under a fresh root, once without and once with the development flag, and
 * compares it with the expected order of children. Order matters because siblings are drawn in it,
 * so a layer that moves in the list would cover others or be covered. The test goes from the root
 * to the interface layers and then to the world layers, and ends with blends, visibility and a few
 * fixed positions and scales.
 */
#include "atlas/display_layers.hpp"

#include <gtest/gtest.h>

#include "display/factories.hpp"

namespace {

// Both values of the flag run through the same checks, since the debug batch is the one difference
// expected between the two trees.
TEST(DisplayLayers, TreeStandsInDrawingOrderWithItsBlendsAndHiddenScreens) {
  using display::BlendMode;
  for (const bool development : {false, true}) {
    auto root = display::newSprite();
    const atlas::DisplayLayers layers(*root, 1.5, development);
    ASSERT_EQ(root->childCount(), 2u);
    EXPECT_EQ(root->childAt(0), layers.all_layer.get());
    EXPECT_EQ(root->childAt(1), layers.keyboard_layer.get());
    EXPECT_FALSE(layers.keyboard_layer->visible);
    EXPECT_EQ(layers.keyboard_layer->scale_y, 1.5);
    EXPECT_EQ(layers.all_layer->scale_x, 1.5);

    // Ten layers come before the optional debug batch and three bubble layers after it, so 13
    // children are expected normally and 14 in development.
    std::vector<const display::Node*> interface = {
        layers.gameholder_layer.get(), layers.stats_layer.get(),      layers.stats_add_layer.get(),
        layers.login_layer.get(),      layers.skin_layer.get(),       layers.settings_layer.get(),
        layers.servers_layer.get(),    layers.servercode_layer.get(), layers.arrow_batch.get(),
        layers.arrow_add_batch.get()};
    if (development) interface.push_back(layers.debug_batch.get());
    interface.insert(interface.end(),
                     {layers.bubble_shadow_layer.get(), layers.bubble_glow_layer.get(),
                      layers.bubble_text_layer.get()});
    // Stops here on a wrong count, so that the loop below doesn't ask for a child that isn't
    // there.
    ASSERT_EQ(layers.all_layer->childCount(), interface.size());
    for (std::size_t i = 0; i < interface.size(); ++i) {
      EXPECT_EQ(layers.all_layer->childAt(i), interface[i]) << i;
    }
    EXPECT_EQ(layers.debug_batch != nullptr, development);

    const std::vector<const display::Node*> world = {layers.moving_outline_food_batch.get(),
                                                     layers.moving_food_batch.get(),
                                                     layers.name_batch.get(),
                                                     layers.snake_batch.get(),
                                                     layers.border_layer.get(),
                                                     layers.prey_batch.get(),
                                                     layers.snake_add_batch.get(),
                                                     layers.accessories_batch.get()};
    ASSERT_EQ(layers.game_layer->childCount(), world.size());
    for (std::size_t i = 0; i < world.size(); ++i) {
      EXPECT_EQ(layers.game_layer->childAt(i), world[i]) << i;
    }
    EXPECT_EQ(layers.gameholder_layer->childAt(2), layers.game_layer.get());
    // The border batch is made but has no parent: it is expected to stay out of the tree, while
    // border_layer takes the place among the world layers.
    EXPECT_EQ(layers.border_batch->parent(), nullptr);
    EXPECT_EQ(layers.moving_food_batch->blend, BlendMode::kAdd);
    EXPECT_EQ(layers.prey_batch->blend, BlendMode::kAdd);
    EXPECT_EQ(layers.stats_add_layer->blend, BlendMode::kAdd);
    EXPECT_EQ(layers.bubble_glow_layer->blend, BlendMode::kScreen);
    for (const auto& hidden : {layers.skin_layer, layers.settings_layer, layers.servers_layer,
                               layers.servercode_layer}) {
      EXPECT_FALSE(hidden->visible);
    }
    EXPECT_EQ(layers.servercode_layer->childAt(2), layers.sid_batch.get());
    EXPECT_EQ(layers.sid_batch->y, -200);
    EXPECT_EQ(layers.sid_batch->scale_x, 0.75);
    EXPECT_EQ(layers.settings_layer->childCount(), 4u);
  }
}

}  // namespace
