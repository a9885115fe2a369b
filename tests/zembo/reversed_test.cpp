#include "zembo/reversed.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

TEST(Reversed, WalksLastToFirstAndReachesTheElementsThemselves) {
  std::vector<int> numbers = {1, 2, 3};
  std::vector<int> seen;
  for (int& n : zembo::reversed(numbers)) {
    seen.push_back(n);
    n *= 10;
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(numbers, (std::vector<int>{10, 20, 30}));

  const std::map<int, char> letters = {{1, 'a'}, {2, 'b'}};
  std::vector<char> keys_seen;
  for (const auto& entry : zembo::reversed(letters)) keys_seen.push_back(entry.second);
  EXPECT_EQ(keys_seen, (std::vector<char>{'b', 'a'}));

  std::vector<int> empty;
  for ([[maybe_unused]] int n : zembo::reversed(empty)) ADD_FAILURE();
}

}  // namespace
