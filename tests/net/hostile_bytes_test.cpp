#include <gtest/gtest.h>

#include "net/remote_files.hpp"
#include "net/server_list.hpp"
#include "net_rig.hpp"

namespace {

using netrig::Bytes;

/// Random messages of every type letter, under old and new versions, on a world with snakes,
/// foods and preys in it: the decoder must neither crash nor read out of bounds (the sanitizers
/// watch), and the world's lists must stay consistent.
TEST(HostileBytesTest, RandomServerMessagesLeaveAConsistentWorld) {
  const std::string letters = "aeE345d12789hHrRgnGN+=skzlTWwpLMVovFbfcC<jy";
  zembo::Random random(2024);
  for (const int version : {4, 11, 22}) {
    netrig::NetRig rig;
    rig.prefs.high_quality = true;
    rig.startGame(version);
    for (int id = 1; id <= 5; ++id) rig.addSnake(id * 11, 500 * id, 700, version);
    for (int round = 0; round < 20'000; ++round) {
      Bytes message;
      const int length = random.below(random.next() < 0.9 ? 24 : 300);
      for (int i = 0; i < length; ++i)
        message.push_back(static_cast<std::uint8_t>(random.below(256)));
      if (!message.empty() && random.next() < 0.95) {
        message[0] = static_cast<std::uint8_t>(
            letters[static_cast<std::size_t>(random.below(static_cast<int>(letters.size())))]);
      }
      if (!message.empty() && message[0] == 'a' && random.next() < 0.9) continue;
      if (!message.empty() && message[0] == 'v') continue;  // The game would only end.
      rig.decode(message);
    }
    for (const auto& s : rig.world.snakes) {
      EXPECT_GE(s->sct, 0);
      EXPECT_FALSE(s->pts.empty());
    }
    for (const auto& s : rig.decoder.state.iaw_snakes) {
      ASSERT_TRUE(s);
      EXPECT_EQ(rig.world.snakes_by_id[static_cast<std::size_t>(s->id & 0xFFFF)], s);
    }
  }
}

TEST(HostileBytesTest, RandomRemoteFilesAreReadSafely) {
  const net::ServiceSettings service;
  zembo::Random random(99);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int length = random.below(400);
    for (int i = 0; i < length; ++i) text.push_back(static_cast<char>(random.below(256)));
    net::readFields(text, [](int, std::string_view) {});
    (void)net::readAdvertList(text, service);
    (void)net::readMainMenuData(text, service, "en");
    (void)net::decodeServerList(text, service);
    (void)net::pngSize(text);
    net::NameFilter filter;
    filter.read(text);
    (void)filter.gdnm(text);
  }
}

}  // namespace
