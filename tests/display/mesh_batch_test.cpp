/*
 * Checks that images collected in a mesh batch draw like the same images in the display tree. The
 * first test renders both ways and compares pixels and bounds. The others look at the batch's own
 * data: quads in the order added, grouped into runs of one texture and blend mode. add() records
 * an image as it is at that moment, so one image can be changed and added again.
 */
#include <cstring>
#include <numbers>

#include "display/factories.hpp"
#include "display/image.hpp"
#include "render_fixture.hpp"

namespace display {
namespace {

// An asymmetric picture, so that a wrong turn or flip shows: red top half, blue bottom-left.
paint::Bitmap marked() {
  paint::Bitmap bitmap(16, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      bitmap.at(x, y) = y < 4 ? 0xFFFF0000 : x < 8 ? 0xFF0000FF : 0xFFFFFFFF;
    }
  }
  return bitmap;
}

// Sets a turn, a pivot, uneven scales, tint and alpha together, so that leaving one out or
// combining them in another order shows in the result.
void place(Image& image) {
  image.x = 30;
  image.y = 26;
  image.pivot_x = 4;
  image.pivot_y = 2;
  image.scale_x = 2;
  image.scale_y = 1.5;
  image.rotation = std::numbers::pi / 3;
  image.tint = 0xFFC080;
  image.alpha = 0.75;
}

TEST_F(RenderTest, ABatchedImageDrawsAsTheSameImageInTheTree) {
  const Texture picture = texture(marked());
  auto tree = newSprite();
  auto holder = newSprite();
  holder->x = 4;
  holder->scale_y = 1.25;
  holder->tint = 0xC0FFFF;
  tree->addChild(holder);
  auto image = newImage(picture);
  place(*image);
  holder->addChild(image);

  auto batched = newSprite();
  auto batch = newMeshBatch();
  // The batch stands in for the holder, with the same offset, scale and tint, so both pictures go
  // through the same outer transform.
  batch->x = 4;
  batch->scale_y = 1.25;
  batch->tint = 0xC0FFFF;
  batched->addChild(batch);
  auto shared = newImage(picture);
  place(*shared);
  batch->add(*shared);
  shared->x = -100;  // The batch keeps the quad as it was when added.

  const paint::Bitmap from_tree = draw(*tree, 64, 64);
  const paint::Bitmap from_batch = draw(*batched, 64, 64);
  keep(from_tree, "turned_in_tree");
  keep(from_batch, "turned_in_batch");
  int differing = 0;
  int drawn = 0;
  for (std::size_t i = 0; i < from_tree.pixels.size(); ++i) {
    // Two blank pictures would agree everywhere, so painted pixels are counted too. The image
    // covers about 32 * 12 * 1.25 = 480 of them when it is wholly in the picture.
    if (argb(from_tree.pixels[i]).a > 0) ++drawn;
    if (!near(argb(from_tree.pixels[i]), argb(from_batch.pixels[i]), 3)) ++differing;
  }
  EXPECT_GT(drawn, 200);
  EXPECT_LE(differing, 4) << "only edge pixels may round another way";

  // Both boxes are measured from their roots, so the transform of the batch or holder is included.
  const Rect box = *batch->boundsIn(batched.get());
  const Rect wanted = *image->boundsIn(tree.get());
  EXPECT_NEAR(box.x, wanted.x, 1e-4);
  EXPECT_NEAR(box.y, wanted.y, 1e-4);
  EXPECT_NEAR(box.width, wanted.width, 1e-4);
  EXPECT_NEAR(box.height, wanted.height, 1e-4);
}

TEST_F(RenderTest, ABatchIsRefilledInPlaceAndSplitsByTextureAndBlend) {
  const Texture sheet = texture(filled(8, 8, 0xFFFFFFFF));
  // The same pixels as sheet but another texture: runs split by texture, not by content.
  const Texture other = texture(filled(8, 8, 0xFFFFFFFF));
  auto batch = newMeshBatch();
  auto a = newImage(sheet);
  auto b = newImage(other);
  // Makes room for far more quads than are added later, so the refill has no reason to move the
  // memory.
  for (int i = 0; i < 100; ++i) batch->add(*a);
  const BatchQuad* first_frame = batch->quads().data();

  batch->clear();
  EXPECT_EQ(batch->quadCount(), 0U);
  batch->add(*a);
  batch->add(*a);
  batch->add(*b);
  // Affects the quad added next; the two already in the batch keep their blend mode.
  a->blend = BlendMode::kScreen;
  batch->add(*a);
  const Image empty{Texture{}};
  batch->add(empty);  // Has nothing to draw, so adds nothing.
  EXPECT_EQ(batch->quadCount(), 4U);
  EXPECT_EQ(batch->quads().data(), first_frame) << "the same memory, refilled";
  // Two quads of sheet, one of other, then sheet again with another blend mode. The third run
  // therefore starts at quad 3.
  ASSERT_EQ(batch->runs().size(), 3U);
  EXPECT_EQ(batch->runs()[0].quad_count, 2U);
  EXPECT_EQ(batch->runs()[2].blend, BlendMode::kScreen);
  EXPECT_EQ(batch->runs()[2].first_quad, 3U);
}

TEST_F(RenderTest, APlacingWritesTheQuadOfTheImageSoPlacedAndLeavesTheImage) {
  const Texture picture = texture(marked());
  auto placed = newImage(picture);
  place(*placed);
  placed->scale_y = placed->scale_x;  // A placing scales both ways alike.
  auto shared = newImage(picture);
  // A placing has no pivot, so the image's own is used and must match.
  shared->pivot_x = placed->pivot_x;
  shared->pivot_y = placed->pivot_y;
  auto batch = newMeshBatch();
  batch->add(*placed);
  batch->add(*shared, {.x = placed->x,
                       .y = placed->y,
                       .scale = placed->scale_x,
                       .rotation = placed->rotation,
                       .tint = placed->tint,
                       .alpha = placed->alpha});
  ASSERT_EQ(batch->quadCount(), 2U);
  const BatchQuad& want = batch->quads()[0];
  const BatchQuad& got = batch->quads()[1];
  // Compares bytes, so even a difference in the last bit of a coordinate fails.
  EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0);
  EXPECT_EQ(shared->x, 0);
  EXPECT_EQ(shared->scale_x, 1);
  EXPECT_EQ(shared->alpha, 1);
  ASSERT_EQ(batch->runs().size(), 1U) << "one texture, one blend mode: one run";
}

}  // namespace
}  // namespace display
