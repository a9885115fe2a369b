/*
 * Packs five rectangles into a 100 × 120 sheet with a spacing of 8, then checks which were placed,
 * in what order, and that they keep inside and apart.
 */
#include "atlas/rect_packer.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(RectPacker, PlacesWidestFirstApartAndInsideLeavingOutWhatHasNoRoom) {
  atlas::RectPacker packer(100, 120, 8);
  packer.add(30, 70, 1);
  packer.add(92, 10, 2);  // The widest: placed first, at the origin.
  packer.add(60, 60, 3);
  packer.add(101, 5, 4);  // Wider than the sheet: left out.
  packer.add(10, 10, 5);
  packer.pack();

  ASSERT_EQ(packer.rectangleCount(), 4);
  EXPECT_EQ(packer.leftOut(), std::vector<int>{4});
  const atlas::PackedRect& first = packer.rectangle(0);
  EXPECT_EQ(first.id, 2);
  EXPECT_EQ(first.x, 0);
  EXPECT_EQ(first.y, 0);
  for (int i = 0; i < packer.rectangleCount(); ++i) {
    const atlas::PackedRect& a = packer.rectangle(i);
    if (i > 0) {
      EXPECT_LE(a.width, packer.rectangle(i - 1).width) << "widest first";
    }
    EXPECT_LE(a.x + a.width, 100);
    EXPECT_LE(a.y + a.height, 120);
    for (int j = i + 1; j < packer.rectangleCount(); ++j) {
      const atlas::PackedRect& b = packer.rectangle(j);
      // The largest of the four edge distances counts, so sharing a range on one axis is fine when
      // the other is clear: x from 0 to 92 and from 100 on gives 8. An overlap gives a negative
      // number.
      const int gap = std::max(std::max(b.x - a.x - a.width, a.x - b.x - b.width),
                               std::max(b.y - a.y - a.height, a.y - b.y - b.height));
      EXPECT_GE(gap, 8) << a.id << " and " << b.id;
    }
  }
}

}  // namespace
