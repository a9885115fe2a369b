/*
 * Checks the CRC-32 table and checksum against known values, including the signed result and a
 * start offset.
 */
#include "zembo/crc.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using zembo::CRC32;

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Crc32, GivesTheStandardChecksumAsASignedNumber) {
  // Two table entries pin the polynomial and bit order, so a wrong table shows up here before any
  // checksum does.
  EXPECT_EQ(CRC32::CRC32_Lookup[1], 0x77073096U);
  EXPECT_EQ(CRC32::CRC32_Lookup[255], 0x2D02EF8DU);
  struct Case {
    std::string_view text;
    std::uint32_t crc;
  };
  for (const Case& each :
       {Case{"", 0x00000000}, Case{"a", 0xE8B7BE43}, Case{"123456789", 0xCBF43926},
        Case{"The quick brown fox jumps over the lazy dog", 0x414FA339}}) {
    SCOPED_TRACE(each.text);
    EXPECT_EQ(CRC32::calculate(bytesOf(each.text)), static_cast<std::int32_t>(each.crc));
  }
  EXPECT_LT(CRC32::calculate(bytesOf("123456789")), 0);  // Top bit set: negative.
}

TEST(Crc32, StartsAtTheGivenOffset) {
  const auto bytes = bytesOf("xyz123456789");
  // Offset 3 skips "xyz", leaving the known "123456789".
  EXPECT_EQ(CRC32::calculate(bytes, 3), static_cast<std::int32_t>(0xCBF43926));
  EXPECT_EQ(CRC32::calculate(bytes, bytes.size()), 0);
  // An offset past the end counts as empty input and gives 0.
  EXPECT_EQ(CRC32::calculate(bytes, bytes.size() + 5), 0);
}

}  // namespace
