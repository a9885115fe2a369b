/*
 * Counts the allocations of a repeated frame and expects none. The first frame may grow whatever
 * buffers it needs; the count is taken around the second, which draws the same batch, shadow, mask
 * and statistics panel to the screen and into a bitmap.
 */
#include "allocation_count.hpp"
#include "display/factories.hpp"
#include "display/image.hpp"
#include "display/shape.hpp"
#include "render_fixture.hpp"

namespace display {
namespace {

TEST_F(RenderTest, AWarmFrameAllocatesNothing) {
  const Texture sheet = texture(filled(32, 32, 0xFFFFFFFF));
  auto stage = newSprite();
  auto layer = newSprite();
  layer->blend = BlendMode::kAdd;
  stage->addChild(layer);
  auto batch = newMeshBatch();
  layer->addChild(batch);
  auto shared = newImage(sheet.sub({0, 0, 16, 16}));
  auto shadowed = newImage(sheet);
  shadowed->shadow = DropShadow{};
  stage->addChild(shadowed);
  auto shape = std::make_shared<Shape>();
  shape->beginFill(0x00FF00);
  shape->moveTo(0, 0);
  shape->lineTo(20, 0);
  shape->lineTo(0, 20);
  shape->endFill();
  auto masked = std::make_shared<Quad>(40, 40, 0xFF0000);
  masked->setMask(shape);
  stage->addChild(masked);
  renderer.show_stats = true;
  // Made once, outside `frame`: the fixture's `draw` builds a new bitmap on each call, which would
  // itself allocate and spoil the count.
  paint::Bitmap picture(64, 64);

  auto frame = [&] {
    batch->clear();
    for (int i = 0; i < 500; ++i) {
      shared->x = i % 64;
      shared->rotation = i * 0.01;
      batch->add(*shared);
    }
    stage->forEachChild([](Node& node) { node.alpha = 0.9; });
    renderer.drawFrame(*stage, nullptr, 64, 64);
    return renderer.drawToBitmap(*stage, picture);
  };
  ASSERT_TRUE(frame());
  const std::uint64_t before = allocationCount();
  ASSERT_TRUE(frame());
  EXPECT_EQ(allocationCount() - before, 0U);
}

}  // namespace
}  // namespace display
