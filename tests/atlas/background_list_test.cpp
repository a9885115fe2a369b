/*
 * Checks that a default background list holds 19 names from bluecube to classic, each matched by a
 * flag at the same index that is false for bgee2, black and classic alone.
 */
#include "atlas/background_list.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(BackgroundList, NamesAreCutAtTheColonAndOnlyThreeAreDark) {
  const atlas::BackgroundList list;
  ASSERT_EQ(list.bgns.size(), 19u);
  ASSERT_EQ(list.bgls.size(), 19u);
  EXPECT_EQ(list.bgns.front(), "bluecube");
  EXPECT_EQ(list.bgns.back(), "classic");
  EXPECT_EQ(std::count(list.bgls.begin(), list.bgls.end(), false), 3);
  for (std::size_t i = 0; i < list.bgns.size(); ++i) {
    const bool dark =
        list.bgns[i] == "bgee2" || list.bgns[i] == "black" || list.bgns[i] == "classic";
    EXPECT_EQ(list.bgls[i], !dark) << list.bgns[i];
  }
}

}  // namespace
