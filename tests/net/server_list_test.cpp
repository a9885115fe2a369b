/*
 * Checks how a scrambled server list is decoded, how its clusters are pinged and how a server is
 * picked from the answers. Record values are packed into bytes, scrambled, and handed either
 * straight to the decoder or, through the fixture's load, to a ServerList running on fake sockets
 * and a fake clock. Time stands still unless a test moves it, so a ping lasts as long as the steps
 * added since it left. The ping goes out once its socket has accepted the connection, which is why
 * acceptConnection comes before reply.
 */
#include "net/server_list.hpp"

#include <gtest/gtest.h>

#include "support/net/fake_socket.hpp"
#include "support/net/messages.hpp"
#include "support/net/recording_trace.hpp"
#include "support/platform/fake_clock.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

using net_testing::scrambledList;

// One server as the list carries it, 28 bytes when packed: 1 + 4 + 16 + 2 + 2 + 1 + 2. An all-zero
// v6 stands for no IPv6 address. The tests fill it with designated initializers, which must follow
// the member order, so moving a field here breaks them.
struct Record {
  int active = 0;
  Bytes v4{10, 0, 0, 1};
  Bytes v6 = Bytes(16, 0);
  int port = 100;
  int players = 0;
  int cluster = 1;
  int sid = 7;
};

Bytes bytesOf(const Record& r) {
  Bytes b{static_cast<std::uint8_t>(r.active)};
  b.insert(b.end(), r.v4.begin(), r.v4.end());
  b.insert(b.end(), r.v6.begin(), r.v6.end());
  // Two-byte values go high byte first, and the casts keep the low eight bits: port 4000 becomes
  // 0x0F, 0xA0.
  for (const int two : {r.port, r.players}) {
    b.push_back(static_cast<std::uint8_t>(two >> 8));
    b.push_back(static_cast<std::uint8_t>(two));
  }
  b.push_back(static_cast<std::uint8_t>(r.cluster));
  b.push_back(static_cast<std::uint8_t>(r.sid >> 8));
  b.push_back(static_cast<std::uint8_t>(r.sid));
  return b;
}

Bytes join(std::initializer_list<Record> records) {
  Bytes all;
  for (const Record& r : records) {
    const Bytes b = bytesOf(r);
    all.insert(all.end(), b.begin(), b.end());
  }
  return all;
}

TEST(ServerListDecodeTest, RecordsGiveTheirFieldsAndAnIpv6EntryOfItsOwn) {
  const net::ServiceSettings service;
  Record both{.active = 26,
              .v4 = {192, 168, 1, 20},
              .port = 4000,
              .players = 33,
              .cluster = 5,
              .sid = 1234};
  both.v6 = {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x0a, 0xbc, 0xde};
  Bytes bytes = join({both, Record{.active = 27}});
  bytes.push_back(0x55);  // Not a whole record.
  std::string text = scrambledList('a', bytes, service);
  text.push_back('q');  // A letter without a partner.
  const auto list = net::decodeServerList(text, service);
  EXPECT_TRUE(list.allow_ads);
  // Two whole records take 56 bytes, so neither the 57th byte nor the unpaired letter may yield a
  // third record or spoil the first two.
  ASSERT_EQ(list.records.size(), 2U);
  const auto& r = list.records[0];
  EXPECT_TRUE(r.active);
  EXPECT_EQ(r.ipv4, "192.168.1.20");
  // Leading zeros of a group are dropped (0x000a gives "a"), but runs of zero groups are written
  // out, not shortened to "::".
  EXPECT_EQ(r.ipv6, "[2001:db8:0:0:0:0:a:bcde]");
  // The decoder adds the default port offset of 300 to the 4000 in the record. Ports 1 to 9 in
  // later tests come out as 301 to 309 for the same reason.
  EXPECT_EQ(r.port, 4300);
  EXPECT_EQ(r.players, 33);
  EXPECT_EQ(r.cluster, 5);
  EXPECT_EQ(r.sid, 1234);
  // The active byte is no plain zero-or-not flag: 26 above counts as active, 27 does not.
  EXPECT_FALSE(list.records[1].active);
  EXPECT_TRUE(list.records[1].ipv6.empty());
  EXPECT_FALSE(net::decodeServerList(scrambledList('b', {}, service), service).allow_ads);
}

class ServerListTest : public testing::Test {
 protected:
  void load(std::initializer_list<Record> records) {
    list_.internalGotIPfile(scrambledList('b', join(records), service_));
  }
  /// Answers one ping of the cluster whose socket is `socket`, `ms` after it left.
  void reply(fakes::FakeSocket& socket, double ms) {
    // The clock must move before the answer arrives, because the list takes the ping's duration on
    // arrival.
    clock_.now_ms += ms;
    const Bytes answer{0, 0, 0, 1, 'p'};
    socket.arrive(answer);
  }

  net::ServiceSettings service_;
  fakes::FakeSockets sockets_;
  fakes::FakeClock clock_;
  fakes::RecordingTrace trace_;
  zembo::Random random_{3};
  core::GameState state_;
  // Declared last, so that everything it is built from exists before it and outlives it.
  net::ServerList list_{{sockets_, clock_, trace_, random_, state_, service_}};
};

TEST_F(ServerListTest, EachClusterIsPingedThreeTimesOnItsPortAndTheFirstReplySettlesTheList) {
  clock_.now_ms = 1000;
  load({Record{.cluster = 1}, Record{.v4 = {10, 0, 0, 2}, .cluster = 9}});
  ASSERT_EQ(sockets_.made.size(), 2U);
  fakes::FakeSocket& high = *sockets_.made[0];  // The highest cluster number goes first.
  EXPECT_EQ(high.address, "10.0.0.2");
  EXPECT_EQ(high.port, 81);
  high.acceptConnection();
  EXPECT_EQ(high.sent(), (Bytes{0, 0, 0, 1, 'p'}));
  EXPECT_FALSE(list_.settled());
  reply(high, 40.4);
  EXPECT_EQ(list_.sos_ready_after_mtm, clock_.now_ms + 2667);
  reply(high, 30);
  reply(high, 50);
  // Durations are kept as whole milliseconds, 40.4 as 40, in the order the replies came.
  EXPECT_EQ(list_.clus.at(9)->ptms, (std::vector<double>{40, 30, 50}));
  EXPECT_EQ(high.closes, 1);
  // Three pings of five bytes each; the third reply closes the socket instead of causing a fourth.
  EXPECT_EQ(high.sent().size(), 15U);
  EXPECT_EQ(list_.sos_ready_after_mtm, 1040.4 + 2667);  // Only the first reply sets it.
  // The deadline itself does not count as settled; the time has to be past it.
  clock_.now_ms = 1040.4 + 2667;
  EXPECT_FALSE(list_.settled());
  clock_.now_ms += 1;
  EXPECT_TRUE(list_.settled());
}

TEST_F(ServerListTest, AListWhoseClustersNeverAnswerSettlesSevenSecondsAfterDecoding) {
  load({Record{}});
  clock_.now_ms = 7000;
  EXPECT_FALSE(list_.settled());
  clock_.now_ms = 7001;
  EXPECT_TRUE(list_.settled());
}

TEST_F(ServerListTest, TheTeamModeIsOfferedByAQuickEnoughReplyOfTheTeamServersCluster) {
  list_.team_mode_option_enabled = true;
  list_.team_sid = 7;
  list_.mpafts = 220;
  int offers = 0;
  list_.on_team_offer = [&] { ++offers; };
  load({Record{.sid = 6}, Record{.port = 1, .sid = 7}, Record{.port = 2, .sid = 7}});
  sockets_.last().acceptConnection();
  reply(sockets_.last(), 221);
  EXPECT_FALSE(list_.team_mode_option_shown);
  // The limit in mpafts is inclusive: 221 ms was too slow, 220 ms is enough.
  reply(sockets_.last(), 220);
  EXPECT_TRUE(list_.team_mode_option_shown);
  EXPECT_EQ(offers, 1);
  ASSERT_TRUE(list_.team_bso);
  EXPECT_EQ(list_.team_bso->po, 301);  // The first in list order.
}

TEST_F(ServerListTest, TheAutomaticPickIsWeightedAndPassesOverMarkedServers) {
  load({Record{.active = 1, .port = 1, .players = 15}, Record{.active = 1, .port = 2, .players = 0},
        Record{.active = 99, .port = 3}, Record{.active = 1, .port = 4, .cluster = 2}});
  for (auto& socket : sockets_.made) socket->acceptConnection();
  reply(*sockets_.made[1], 20);  // Cluster 1 is best.
  reply(*sockets_.made[0], 80);  // Cluster 2, 100 ms after its ping left.
  int first = 0;
  for (int round = 0; round < 400; ++round) {
    list_.recalcPtms();
    ASSERT_TRUE(list_.fbso);
    ASSERT_EQ(list_.fbso->clu, 1);
    first += list_.fbso->po == 301 ? 1 : 0;
  }
  // The shares fit a weight of players plus 5: 15 players give 20, none give 5, so the first
  // server should get 20 of 25 picks. With 400 rounds the standard deviation is 0.02, which leaves
  // the tolerance of 0.07 ample room.
  EXPECT_NEAR(first / 400.0, 20.0 / 25.0, 0.07);
  EXPECT_EQ(list_.sos[2]->ptm, 20);  // Inactive entries of the cluster share its ping too.
  list_.sos[0]->tainted = true;
  list_.sos[0]->tainted_mtm = clock_.now_ms;
  list_.recalcPtms();
  // Port 303 belongs to the same cluster but is inactive, so 302 is the one candidate left. Once
  // that is marked too, the pick stays empty and does not move on to the slower cluster 2.
  EXPECT_EQ(list_.fbso->po, 302);
  list_.sos[1]->tainted = true;
  list_.sos[1]->tainted_mtm = clock_.now_ms;
  list_.recalcPtms();
  EXPECT_FALSE(list_.fbso);  // Every active entry of the best cluster is marked.
  // Marks run out by age, and it is recalcPtms that clears them; moving the clock alone changes no
  // entry.
  clock_.now_ms += 120'001;
  list_.recalcPtms();
  EXPECT_TRUE(list_.fbso);
  EXPECT_FALSE(list_.sos[0]->tainted);
}

TEST_F(ServerListTest, WithNoPingTheFallbackPrefersBusyServersAndSortsByPort) {
  load({Record{.active = 1, .port = 9, .players = 30}, Record{.active = 1, .port = 2, .players = 5},
        Record{.active = 1, .port = 5, .players = 21}});
  const auto chosen = list_.choose(0);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->po, 305);  // The busy entry nearest the front after the sort.
  // choose sorts the list itself, not a copy, so indexes into sos taken before the call may name
  // other servers afterwards.
  EXPECT_EQ(list_.sos[0]->po, 302);
  EXPECT_FALSE(list_.choose(1));  // A team request without a team server.
  list_.forcing = true;
  // A forced server is returned as it is. Without forcing, this call would pick port 305 again,
  // not 309.
  list_.bso = list_.sos[2];
  EXPECT_EQ(list_.choose(0), list_.sos[2]);
}

TEST_F(ServerListTest, APingSocketErrorEndsThatClustersPing) {
  load({Record{}});
  sockets_.last().fail("refused");
  EXPECT_FALSE(list_.clus.at(1)->ps);
  EXPECT_EQ(trace_.lines.back(), "what? ps refused");
}

}  // namespace

namespace {

TEST_F(ServerListTest, TheScreensListIsSortedByPingAndKeepsEachIdOnce) {
  Record both{.active = 1, .port = 1, .sid = 5};
  // One non-zero byte is enough to give this record an IPv6 entry, in a cluster numbered 1000
  // above its own.
  both.v6[15] = 1;
  load({both, Record{.active = 99, .port = 2, .cluster = 2, .sid = 3},
        Record{.active = 1, .port = 3, .cluster = 2, .sid = 4}});
  for (auto& socket : sockets_.made) socket->acceptConnection();
  reply(*sockets_.made.back(), 30);  // Cluster 1 answers; 2 and 1001 do not.
  int csid = 0;
  const auto shown = list_.shownEntries(csid);
  // Four entries went in, two of them with sid 5; the call removes the duplicate from sos itself.
  ASSERT_EQ(list_.sos.size(), 3U);
  EXPECT_EQ(list_.sos[0]->sid, 5);
  EXPECT_EQ(list_.sos[0]->ip, "10.0.0.1");  // The IPv6 twin of id 5 had no ping.
  // Neither entry of cluster 2 has a ping; the active one stands ahead of the inactive one,
  // although it was loaded after it.
  EXPECT_EQ(list_.sos[1]->sid, 4);
  EXPECT_EQ(list_.sos[2]->sid, 3);
  EXPECT_EQ(csid, 5);
  ASSERT_EQ(shown.size(), 2U);  // The inactive one is not shown.
}

}  // namespace
