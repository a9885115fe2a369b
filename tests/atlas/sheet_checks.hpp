/*
 * Compares each texture of a sheet with the borders and with every later one, so each pair is
 * measured once; textures must have been placed before the call.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "atlas/texture_sheets.hpp"

namespace atlas_testing {

/// Every placed texture of `sheet` lies inside the sheet and at least the spacing from the rest.
inline void expectInsideAndApart(const atlas::TextureSheets& sheets, int sheet, int size) {
  const std::vector<atlas::GameTextureContainer*> list = sheets.sheetTextures(sheet);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const atlas::GameTextureContainer& a = *list[i];
    // An `ASSERT` leaves this function at the first failure, not the test that called it.
    ASSERT_GE(a.x, 0);
    ASSERT_GE(a.y, 0);
    ASSERT_LE(a.x + a.width, size) << "texture " << i << " of sheet " << sheet;
    ASSERT_LE(a.y + a.height, size) << "texture " << i << " of sheet " << sheet;
    for (std::size_t j = i + 1; j < list.size(); ++j) {
      const atlas::GameTextureContainer& b = *list[j];
      // Negative when the two overlap on this axis; one axis with enough room is sufficient.
      const int gap_x = std::max(b.x - (a.x + a.width), a.x - (b.x + b.width));
      const int gap_y = std::max(b.y - (a.y + a.height), a.y - (b.y + b.height));
      ASSERT_GE(std::max(gap_x, gap_y), atlas::TextureSheets::kSpacing)
          << "textures " << i << " and " << j << " of sheet " << sheet;
    }
  }
}

}  // namespace atlas_testing
