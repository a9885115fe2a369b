// Online play end to end: game clients on real sockets and HTTPS against the stand-in, on
// loopback and the machine's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <thread>

#include "online_rig.hpp"
#include "standin/game_server.hpp"

namespace {

using namespace online;

/// A stand-in, its service file read back as the game reads it.
struct Served {
  explicit Served(int protocol_version = 22, int radius = kSmallRadius)
      : running(std::make_unique<standin::Standin>(
            quietOptions(dir.path() / "service.toml", protocol_version, radius))),
        service(net::loadServiceFile(dir.path() / "service.toml")) {}

  TempDir dir;
  std::unique_ptr<standin::Standin> running;
  net::ServiceSettings service;
};

/// Whether the initial data arrived over HTTPS, every cluster answered its pings and the server
/// list settled.
bool settled(Client& client) {
  if (!client.remote_files.got_initial_data || client.server_list.clus.empty()) return false;
  for (const auto& [number, cluster] : client.server_list.clus) {
    if (cluster->ptms.size() < 3) return false;
  }
  return client.server_list.settled();
}

::testing::AssertionResult settle(Client& client) {
  if (runUntil(
          {&client}, [&] { return settled(client); }, 8s)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "initial data " << client.remote_files.got_initial_data
                                       << ", " << client.server_list.sos.size() << " servers";
}

/// How many setup messages the client took.
int setups(const Client& client) {
  return static_cast<int>(
      std::count_if(client.trace.lines.begin(), client.trace.lines.end(),
                    [](const std::string& line) { return line.starts_with("game radius = "); }));
}

/// Plays until the setup message arrived and the own snake exists.
::testing::AssertionResult join(Client& client) {
  client.wantPlay();
  if (runUntil(
          {&client}, [&] { return client.inGame(); }, 5s)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "no game: connecting " << client.state.connecting << ", give-ups " << client.give_ups;
}

double angleGap(double a, double b) {
  const double gap = std::remainder(a - b, 2 * std::numbers::pi);
  return std::abs(gap);
}

class Versions : public testing::TestWithParam<int> {};

TEST_P(Versions, OneSteersBoostsEatsDiesGetsItsScoreAndPlaysAgain) {
  const int version = GetParam();
  Served served(version);
  Client client(served.service, 11, "Steerer");
  ASSERT_TRUE(settle(client));
  ASSERT_TRUE(join(client));
  EXPECT_EQ(client.decoder.state.protocol_version, version);
  EXPECT_EQ(client.world.snake->nick, "Steerer");
  const double border = client.world.real_flux_grd;
  ASSERT_GT(border, 0);

  double fastest = 0;
  double heading_gap = 0;  // At the last frame of the own snake.
  double last_distance = 0;
  bool ate = false;
  const bool died = runUntil(
      {&client}, [&] { return client.state.deathPending(); }, 12s,
      [&] {
        const core::SnakePtr& own = client.world.snake;
        if (!own) return;
        client.steerOutward();
        client.world.setAcceleration(true);
        fastest = std::max(fastest, own->sp);
        heading_gap = angleGap(own->ang, client.steering.twang);
        last_distance = std::hypot(own->xx - client.world.grd, own->yy - client.world.grd);
        ate = ate || client.ownSnakeIsEating();
      });
  ASSERT_TRUE(died);
  // Within one step of the steering byte (a turn in 252 steps).
  EXPECT_LT(heading_gap, 0.04) << "the snake did not run the way it was steered";
  EXPECT_GT(fastest, client.world.nsp1 + 2) << "the snake never boosted";
  EXPECT_TRUE(ate) << "the snake ate nothing it was shown";
  EXPECT_GT(last_distance, 0.9 * border) << "it died away from the border";
  ASSERT_EQ(client.final_lengths.size(), 1u);
  EXPECT_GT(client.final_lengths[0], 0);

  client.world.setAcceleration(false);
  ASSERT_TRUE(runUntil(
      {&client},
      [&] {
        return !client.state.deathPending() && !client.state.playing && !client.state.connected;
      },
      5s))
      << "the menu did not come back after the death";

  ASSERT_TRUE(join(client));
  EXPECT_EQ(setups(client), 2);
  EXPECT_EQ(client.state.plays, 2);
  EXPECT_FALSE(client.state.deathPending());
}

INSTANTIATE_TEST_SUITE_P(Protocol, Versions, testing::Values(4, 7, 21, 22));

TEST(TwoClients, JoinOneWorldAndSeeEachOther) {
  Served served(22, 4000);  // Wide enough that neither runs into the border meanwhile.
  Client ann(served.service, 21, "Ann");
  Client bob(served.service, 22, "Bob");
  ASSERT_TRUE(runUntil(
      {&ann, &bob}, [&] { return settled(ann) && settled(bob); }, 8s));
  // Both pick the same server on the server-list screen.
  for (Client* client : {&ann, &bob}) {
    const auto first = std::find_if(client->server_list.sos.begin(), client->server_list.sos.end(),
                                    [](const net::ServerPtr& entry) { return entry->sid == 1; });
    ASSERT_NE(first, client->server_list.sos.end());
    client->server_list.bso = *first;
    client->server_list.forcing = true;
    client->wantPlay();
  }
  ASSERT_TRUE(runUntil(
      {&ann, &bob}, [&] { return ann.inGame() && bob.inGame(); }, 5s));

  const auto other = [](const Client& viewer, const Client& seen) -> core::SnakePtr {
    const auto id = static_cast<std::size_t>(seen.world.snake->id);
    return viewer.world.snakes_by_id[id];
  };
  const auto close = [&](const Client& viewer, const Client& seen) {
    const core::SnakePtr shown = other(viewer, seen);
    return shown &&
           std::hypot(shown->xx - seen.world.snake->xx, shown->yy - seen.world.snake->yy) < 100;
  };
  // They keep moving; each sees the other where the other sees itself.
  ASSERT_TRUE(runUntil(
      {&ann, &bob}, [&] { return close(ann, bob) && close(bob, ann); }, 3s));
  EXPECT_EQ(other(ann, bob)->nick, "Bob");
  EXPECT_EQ(other(bob, ann)->nick, "Ann");
  const double start_x = other(ann, bob)->xx, start_y = other(ann, bob)->yy;
  ASSERT_TRUE(runUntil(
      {&ann, &bob}, [&] { return !bob.inGame() || close(ann, bob); }, 1s));
  runUntil(
      {&ann, &bob}, [] { return false; }, 500ms);
  ASSERT_TRUE(ann.inGame() && bob.inGame());
  EXPECT_GT(std::hypot(other(ann, bob)->xx - start_x, other(ann, bob)->yy - start_y), 20)
      << "Ann does not see Bob move";
}

TEST(Teams, TheOfferedTeamButtonJoinsTheTeamServerOnTheChosenSide) {
  TempDir dir;
  standin::StandinOptions options = quietOptions(dir.path() / "service.toml", 22, 4000);
  options.teams = true;
  const standin::Standin running(options);
  Client client(net::loadServiceFile(dir.path() / "service.toml"), 31, "Teamer");
  ASSERT_TRUE(settle(client));
  ASSERT_TRUE(client.server_list.team_mode_option_shown) << "loopback answers well in time";
  ASSERT_TRUE(client.server_list.team_bso);
  client.connection.want_team = 2;  // The Ulmora button.
  ASSERT_TRUE(join(client));
  EXPECT_TRUE(client.decoder.state.team_mode);
  EXPECT_EQ(client.decoder.state.team_val, 2);
  EXPECT_EQ(client.connection.want_team, 0) << "asked once";
  net::TeamScores told;
  client.decoder.on_team_scores = [&](const net::TeamScores& scores) { told = scores; };
  ASSERT_TRUE(runUntil(
      {&client}, [&] { return client.teams.tsbgad && client.minimap.mmgad; }, 3s));
  EXPECT_EQ(told.team1_score, 0) << "no one plays for Garvo";
  EXPECT_GT(told.team2_score, 0);
  EXPECT_DOUBLE_EQ(told.team2_share, 1);
  // The two-team minimap is drawn in any quality, in team 2's colour where the own snake is.
  const auto tinted =
      std::count(client.minimap.layer2.begin(), client.minimap.layer2.end(), 0xFF99AAFFu);
  EXPECT_GT(tinted, 0);
}

TEST(Servers, ADeadServerIsMarkedAndAnotherIsChosen) {
  Served served;
  Client client(served.service, 31, "Tester");
  ASSERT_TRUE(settle(client));
  // The first entry of the cluster takes the whole weight, so the first attempt goes there, and
  // nothing listens on its port.
  const auto& cluster = client.server_list.clus.begin()->second;
  const net::ServerPtr dead = cluster->sos.front();
  ASSERT_TRUE(dead->active);
  dead->po = closedPort();
  dead->wg = 1000;
  cluster->swg = 1000;

  ASSERT_TRUE(join(client));
  EXPECT_TRUE(dead->tainted);
  ASSERT_TRUE(client.server_list.bso);
  EXPECT_NE(client.server_list.bso, dead);
  EXPECT_NE(client.server_list.bso->po, dead->po);
  EXPECT_NE(client.server_list.bso->po, 0);
  EXPECT_TRUE(client.traced("on port " + std::to_string(dead->po)));
  EXPECT_EQ(client.give_ups, 0);
}

TEST(Endings, AClosedServerBringsTheMenuBackAtOnce) {
  Served served;
  Client client(served.service, 41, "Tester");
  ASSERT_TRUE(settle(client));
  ASSERT_TRUE(join(client));
  ASSERT_TRUE(runUntil(
      {&client}, [&] { return client.state.jcfr >= 1; }, 3s));

  // The stand-in stops on a thread of its own, which takes a while; the game keeps its frames.
  std::thread stopping([&] { served.running.reset(); });  // Every socket of it closes.
  const bool noticed = runUntil(
      {&client}, [&] { return !client.state.connected; }, 3s);
  stopping.join();
  ASSERT_TRUE(noticed);
  EXPECT_TRUE(client.state.deathPending());
  EXPECT_TRUE(client.traced("disconnected from onClose"));
  const double closed_ms = client.frame_clock.ctm;
  // No 1,800 ms wait: the blend back begins in the next frames.
  const double shown = client.state.jcfr;
  ASSERT_TRUE(runUntil(
      {&client}, [&] { return client.state.jcfr < shown; }, 300ms));
  ASSERT_TRUE(runUntil(
      {&client}, [&] { return !client.state.playing; }, 3s));
  EXPECT_LT(client.frame_clock.ctm - closed_ms, 1800);
  EXPECT_FALSE(client.state.deathPending());
}

TEST(Endings, ASilentServerEndsTheGameAfterElevenSeconds) {
  Served served;
  // A game server of the test's own, which the test stops serving: its socket stays open and it
  // sends nothing more.
  asio::io_context io;
  standin::GameServer quiet(io, {.port = 0,
                                 .server_id = 1,
                                 .protocol_version = 22,
                                 .login_block = served.service.login_block,
                                 .world = quietOptions({}, 22).world});
  bool serving = true;
  const auto serve = [&] {
    if (serving) io.poll();
  };
  Client client(served.service, 51, "Tester");
  ASSERT_TRUE(settle(client));
  for (const net::ServerPtr& entry : client.server_list.sos) entry->po = quiet.port();

  client.wantPlay();
  ASSERT_TRUE(runUntil(
      {&client}, [&] { return client.inGame(); }, 5s, serve));
  runUntil(
      {&client}, [] { return false; }, 300ms, serve);  // Play a moment.
  ASSERT_TRUE(client.inGame());
  serving = false;
  const double quiet_from = client.clock.now();
  ASSERT_TRUE(runUntil(
      {&client}, [&] { return client.state.deathPending(); }, 13s));
  const double waited = client.clock.now() - quiet_from;
  EXPECT_GE(waited, 10'600);
  EXPECT_LT(waited, 11'600);
  EXPECT_TRUE(client.traced("no data for 11 seconds"));
  // The way back to the menu starts at once.
  const double shown = client.state.jcfr;
  ASSERT_GT(shown, 0);
  ASSERT_TRUE(runUntil(
      {&client}, [&] { return client.state.jcfr < shown; }, 300ms));
  ASSERT_TRUE(runUntil(
      {&client}, [&] { return !client.state.playing; }, 3s));
}

}  // namespace
