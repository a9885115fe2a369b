#include "zembo/byte_reader.hpp"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(ByteReader, ReadsBigEndianAndAFailureSticks) {
  const std::array<std::uint8_t, 6> bytes{0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
  zembo::ByteReader reader(bytes);
  EXPECT_EQ(reader.u16(), 0x0102);
  EXPECT_EQ(reader.u24(), 0x030405u);
  EXPECT_TRUE(reader.ok());
  EXPECT_EQ(reader.u16(), 0);  // One byte left: the read fails whole.
  EXPECT_FALSE(reader.ok());
  EXPECT_EQ(reader.u8(), 0);  // And stays failed, though a byte remains.
  EXPECT_EQ(reader.remaining(), 0u);
}

TEST(ByteReader, TakesTextsAndSpansWhole) {
  const std::array<std::uint8_t, 3> bytes{'a', 'b', 'c'};
  zembo::ByteReader reader(bytes);
  EXPECT_EQ(reader.text(2), "ab");
  EXPECT_TRUE(reader.bytes(2).empty());
  EXPECT_FALSE(reader.ok());
}

}  // namespace
