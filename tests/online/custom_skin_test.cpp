// A custom skin built in the skin builder travels with its accessory: the login carries the
// stored bytes, the stand-in relays them in its snake add, and another player's game dresses
// the snake from them.
#include "skins/custom_skin.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "online_rig.hpp"

namespace {

using namespace online;
using Bytes = std::vector<std::uint8_t>;

/// A stand-in, its service file read back as the game reads it.
struct Served {
  Served()
      : running(std::make_unique<standin::Standin>(
            quietOptions(dir.path() / "service.toml", 22, 4000))),
        service(net::loadServiceFile(dir.path() / "service.toml")) {}

  TempDir dir;
  std::unique_ptr<standin::Standin> running;
  net::ServiceSettings service;
};

bool settled(Client& client) {
  return client.remote_files.got_initial_data && client.server_list.settled() &&
         !client.server_list.sos.empty();
}

/// Both clients on the first server, as when both pick it on the server-list screen.
::testing::AssertionResult joinTogether(Client& ann, Client& bob) {
  if (!runUntil(
          {&ann, &bob}, [&] { return settled(ann) && settled(bob); }, 8s)) {
    return ::testing::AssertionFailure() << "the server list did not settle";
  }
  for (Client* client : {&ann, &bob}) {
    const auto first = std::find_if(client->server_list.sos.begin(), client->server_list.sos.end(),
                                    [](const net::ServerPtr& entry) { return entry->sid == 1; });
    if (first == client->server_list.sos.end()) return ::testing::AssertionFailure() << "no sid 1";
    client->server_list.bso = *first;
    client->server_list.forcing = true;
    client->wantPlay();
  }
  if (!runUntil(
          {&ann, &bob}, [&] { return ann.inGame() && bob.inGame(); }, 5s)) {
    return ::testing::AssertionFailure() << "no game for both";
  }
  return ::testing::AssertionSuccess();
}

/// `viewer`'s record of `seen`'s own snake, once the snake add has come.
core::SnakePtr seenBy(const Client& viewer, const Client& seen) {
  const auto id = static_cast<std::size_t>(seen.world.snake->id);
  return id < viewer.world.snakes_by_id.size() ? viewer.world.snakes_by_id[id] : nullptr;
}

TEST(CustomSkins, ABuiltSkinAndItsAccessoryReachTheOtherPlayer) {
  // A wheel build, as the builder writes it: style 4 in a rose and a sky blue, then the rose
  // again; type 4.
  const skins::Rgb rose{230, 60, 120}, sky{40, 170, 240};
  std::vector<skins::BuildSegment> build;
  for (const skins::Rgb& colour : {rose, rose, rose, sky, sky, rose}) {
    build.push_back({.kind = 2, .style = 4, .rgb = colour});
  }
  const Bytes built = skins::writeCustomSkin(build, 4, false);

  Served served;
  Client ann(served.service, 61, "Ann");
  Client bob(served.service, 62, "Bob");
  // Ann's store as the skin screen leaves it.
  ann.store.values["custom_skin2"] = built;
  ann.store.values["want_custom_skin"] = true;
  ann.store.values["snakercv"] = std::string("12");
  ann.store.values["cosmetic"] = std::string("17");
  // Bob has bytes stored but chose a preset: his login carries none.
  bob.store.values["custom_skin2"] = built;
  bob.store.values["want_custom_skin"] = false;
  bob.store.values["snakercv"] = std::string("5");
  ASSERT_TRUE(joinTogether(ann, bob));
  ASSERT_TRUE(runUntil(
      {&ann, &bob}, [&] { return seenBy(bob, ann) && seenBy(ann, bob); }, 3s));

  const core::SnakePtr shown = seenBy(bob, ann);
  EXPECT_EQ(shown->nick, "Ann");
  EXPECT_EQ(shown->accessory, 17);
  EXPECT_EQ(shown->rcv, 12);
  ASSERT_TRUE(shown->cusk) << "Bob sees Ann in a preset skin";
  EXPECT_EQ(shown->skin_type, 4);
  ASSERT_EQ(shown->ssds->size(), build.size());
  for (std::size_t i = 0; i < build.size(); ++i) {
    SCOPED_TRACE(i);
    const gaim::SkinSegmentData& entry = *shown->ssds->at(i);
    EXPECT_EQ(entry.t, 2);
    EXPECT_EQ(entry.v, 4);
    EXPECT_EQ((skins::Rgb{entry.rr, entry.gg, entry.bb}), build[i].rgb);
  }
  // The bytes arrive exactly as Ann stored them, for a later add that only names the id.
  const auto id = static_cast<std::size_t>(ann.world.snake->id);
  ASSERT_TRUE(bob.world.prev_snake_data[id]);
  EXPECT_EQ(bob.world.prev_snake_data[id]->custom_skin, built);
  EXPECT_EQ(bob.world.prev_snake_data[id]->accessory, 17);

  // Ann sees her own snake as Bob does; Bob, without custom skin or accessory, is a preset.
  EXPECT_TRUE(ann.world.snake->cusk);
  EXPECT_EQ(ann.world.snake->accessory, 17);
  const core::SnakePtr other = seenBy(ann, bob);
  EXPECT_FALSE(other->cusk);
  EXPECT_EQ(other->rcv, 5);
  EXPECT_EQ(other->accessory, -1);
}

}  // namespace
