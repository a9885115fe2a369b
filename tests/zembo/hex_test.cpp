#include "zembo/hex.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zembo::Hex;

TEST(Hex, WritesTwoCapitalDigitsPerByteUpToTheLimit) {
  const std::vector<std::uint8_t> bytes = {0x0A, 0xFF};
  EXPECT_EQ(Hex::hexed(bytes), "0AFF");
  EXPECT_EQ(Hex::hexed(bytes, 1), "0A");
  EXPECT_EQ(Hex::hexed(bytes, 0), "");
  EXPECT_EQ(Hex::hexed(bytes, -3), "");
  EXPECT_EQ(Hex::hexed({}), "");
}

TEST(Hex, ReadsBackWhatItWrote) {
  for (const std::vector<std::uint8_t>& bytes : std::vector<std::vector<std::uint8_t>>{
           {0x00}, {0x12, 0x34}, {0x7F, 0xFF, 0xFF, 0xFF}, {0xDE, 0xAD, 0xBE, 0xEF}}) {
    std::uint32_t expected = 0;
    for (std::uint8_t byte : bytes) expected = expected << 8 | byte;
    EXPECT_EQ(Hex::hexToInt(Hex::hexed(bytes)), static_cast<std::int32_t>(expected));
  }
}

TEST(Hex, ReadsOddDigitsByItsTable) {
  struct Case {
    std::string text;
    std::int32_t value;
  };
  for (const Case& each : {
           Case{"0A0b", 2'571}, Case{"ffffffff", -1}, Case{"80000000", -2'147'483'647 - 1},
           Case{"123456789A", 0x3456789A},  // Only the last four bytes remain.
           Case{"GZ", 0},                   // Capitals past F count 0...
           Case{"0z", 35},                  // ...small letters go on to 35,
           Case{"zz00", 595 * 256},         // and a pair past 255 carries into the byte above.
           Case{"ABC", 0xAB},               // A last digit without a partner is ignored.
           Case{"", 0}, Case{"-1", 1},
           Case{"\xC3\xA9", 0},  // A character beyond the ASCII range counts 0.
       }) {
    SCOPED_TRACE(each.text);
    EXPECT_EQ(Hex::hexToInt(each.text), each.value);
  }
}

}  // namespace
