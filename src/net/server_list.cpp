/*
 * Decodes the server list into entries grouped by cluster, times one address of each cluster with
 * up to three pings and picks a server from the results. Loading the list fills sos and clus and
 * starts the pings; the replies arrive later through socket callbacks and collect in each
 * cluster's ptms. recalcPtms turns them into a ping value per entry and the automatic pick, on
 * which choose and shownEntries build. Clusters keep their entries in list order, while those two
 * may reorder sos.
 */
#include "net/server_list.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "zembo/byte_reader.hpp"
#include "zembo/reversed.hpp"
#include "zembo/to_int.hpp"

namespace net {
namespace {

constexpr int kLetters = 26;
constexpr std::size_t kRecordBytes = 28;
constexpr int kLastActiveFlag = 26;
constexpr int kIpv6ClusterOffset = 1000;
constexpr int kWeightBase = 5;
constexpr std::uint8_t kPing = 'p';
constexpr int kPingsPerCluster = 3;
constexpr double kReadyAfterFirstReplyMs = 2667;
constexpr double kReadyAfterLoadMs = 7000;
constexpr double kTaintLapseMs = 120'000;
constexpr double kNoPing = 9'999'999;
constexpr double kNoPingActive = 9'999'998;
constexpr int kBusyServer = 20;

constexpr double kSortIdWeight = 10'000;

}  // namespace

std::string describeServer(const ServerPtr& entry) {
  if (!entry) return "null";
  return fmt::format("{}:{} sid {} cluster {}", entry->ip, entry->po, entry->sid, entry->clu);
}

DecodedServerList decodeServerList(std::string_view text, const ServiceSettings& service) {
  DecodedServerList list;
  if (text.empty()) return list;
  list.allow_ads = text[0] == 'a';
  std::vector<std::uint8_t> bytes;
  int offset = 0;
  int high = -1;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const int code = static_cast<unsigned char>(text[i]);
    // Each letter after the advert flag is a half byte, shifted by an offset that grows by
    // list_letter_step. With a step of 3, "bf" reads as 1, then 5 - 3 = 2, giving the byte 0x12.
    // Adding kLetters brings a negative remainder back into 0 to 25.
    const int nibble = (((code - 'a' - offset) % kLetters) + kLetters) % kLetters;
    offset = (offset + service.list_letter_step) % kLetters;
    if (high < 0) {
      high = nibble;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + nibble));
      high = -1;
    }
  }
  // Takes whole 28-byte records only and drops leftover bytes. The reads below have to keep the
  // order of the record's fields.
  for (std::size_t at = 0; at + kRecordBytes <= bytes.size(); at += kRecordBytes) {
    zembo::ByteReader in(std::span<const std::uint8_t>(bytes).subspan(at, kRecordBytes));
    ServerRecord record;
    record.active = in.u8() <= kLastActiveFlag;
    const auto v4 = in.bytes(4);
    record.ipv4 = fmt::format("{}.{}.{}.{}", v4[0], v4[1], v4[2], v4[3]);
    std::array<std::uint16_t, 8> groups{};
    bool any = false;
    for (auto& group : groups) {
      group = in.u16();
      any = any || group != 0;
    }
    if (any) {
      record.ipv6 = fmt::format("[{:x}:{:x}:{:x}:{:x}:{:x}:{:x}:{:x}:{:x}]", groups[0], groups[1],
                                groups[2], groups[3], groups[4], groups[5], groups[6], groups[7]);
    }
    record.port = in.u16() + service.list_port_offset;
    record.players = in.u16();
    record.cluster = in.u8();
    record.sid = in.u16();
    list.records.push_back(record);
  }
  return list;
}

void ServerList::internalGotIPfile(std::string_view text) {
  if (text.empty()) return;
  const DecodedServerList list = decodeServerList(text, links_.service);
  allow_ads = list.allow_ads;
  links_.trace.write(fmt::format("allow_ads: {}", allow_ads));
  auto add = [this](const ServerRecord& record, const std::string& ip, int clu) {
    auto entry = std::make_shared<ServerEntry>();
    entry->ip = ip;
    entry->po = record.port;
    entry->ac = record.players;
    entry->sid = record.sid;
    entry->active = record.active;
    entry->wg = record.players + kWeightBase;
    entry->clu = clu;
    auto& cluster = clus[clu];
    if (!cluster) {
      cluster = std::make_shared<Cluster>();
      cluster->number = clu;
    }
    // The link back is weak because the cluster owns the entry; two shared pointers would keep
    // each other alive. The map clus holds the cluster.
    entry->cluo = cluster;
    if (entry->active) cluster->swg += entry->wg;
    cluster->sos.push_back(entry);
    sos.push_back(entry);
  };
  for (const ServerRecord& record : list.records) {
    add(record, record.ipv4, record.cluster);
    // A record with both kinds of address gives two entries with one sid, for example in clusters
    // 7 and 1007, so the two are timed separately.
    if (!record.ipv6.empty()) add(record, record.ipv6, record.cluster + kIpv6ClusterOffset);
  }
  for (const ServerPtr& entry : zembo::reversed(sos)) {
    auto cluster = entry->cluo.lock();
    if (std::find(cluster->sis.begin(), cluster->sis.end(), entry->ip) == cluster->sis.end()) {
      cluster->sis.push_back(entry->ip);
    }
  }
  sos_loaded_at_mtm = links_.clock.now();
  for (const auto& numbered : zembo::reversed(clus)) {
    const std::shared_ptr<Cluster>& cluster = numbered.second;
    // A cluster is pinged once; a later list adds to sos and clus, but clusters already started
    // are left alone.
    if (!cluster->did_init_ping && !cluster->sis.empty()) ping(cluster);
  }
}

void ServerList::ping(const std::shared_ptr<Cluster>& cluster) {
  cluster->did_init_ping = true;
  cluster->ip = cluster->sis[static_cast<std::size_t>(
      links_.random.below(static_cast<int>(cluster->sis.size())))];
  auto socket = zembo::Mode4Socket::create(links_.sockets, links_.trace);
  cluster->ps = socket;
  // The callbacks hold the cluster weakly, since the cluster owns the socket that stores them.
  // Comparing ps with raw ignores a socket the cluster has given up. They also capture this, so
  // the list must outlive them.
  std::weak_ptr<Cluster> weak_cluster = cluster;
  zembo::Mode4Socket* raw = socket.get();
  socket->onConnect = [this, weak_cluster, raw] {
    auto owner = weak_cluster.lock();
    if (!owner || owner->ps.get() != raw) {
      raw->close();
      return;
    }
    // Timing starts once the connection is up, so its setup does not count as ping.
    owner->stm = links_.clock.now();
    const std::uint8_t message = kPing;
    raw->sendBytes({&message, 1});
  };
  socket->receive = [this, weak_cluster, raw](const std::vector<std::uint8_t>& buffer,
                                              std::int32_t length) {
    auto owner = weak_cluster.lock();
    if (!owner || owner->ps.get() != raw || length < 1 || buffer[0] != kPing) return;
    pingReplied(*owner);
  };
  socket->onError = [this, weak_cluster, raw](const std::string& error) {
    links_.trace.write("what? ps " + error);
    auto owner = weak_cluster.lock();
    if (owner && owner->ps.get() == raw) owner->ps.reset();
  };
  socket->onClose = [] {};
  socket->connect(cluster->ip, links_.service.ping_port);
}

void ServerList::pingReplied(Cluster& cluster) {
  const double now = links_.clock.now();
  const double reply = std::round(now - cluster.stm);
  if (waiting_for_sos && sos_ready_after_mtm == -1) {
    sos_ready_after_mtm = now + kReadyAfterFirstReplyMs;
  }
  cluster.ptms.push_back(reply);
  if (!team_mode_option_shown && team_mode_option_enabled && team_sid > 0 && reply <= mpafts) {
    for (const ServerPtr& entry : zembo::reversed(cluster.sos)) {
      if (entry->sid == team_sid) team_bso = entry;
    }
    team_mode_option_shown = true;
    const core::GameState& s = links_.state;
    if (!s.want_play && !s.connecting && !s.connected && !s.playing) on_team_offer();
  }
  if (cluster.ptms.size() < kPingsPerCluster) {
    cluster.stm = now;
    const std::uint8_t message = kPing;
    cluster.ps->sendBytes({&message, 1});
  } else {
    // After the third reply ps is emptied before close, so callbacks from this socket no longer
    // match the cluster; the local pointer keeps it alive for the call.
    auto socket = std::move(cluster.ps);
    socket->close();
  }
  on_ping();
}

void ServerList::recalcTainted() {
  const double now = links_.clock.now();
  for (const ServerPtr& entry : sos) {
    if (entry->tainted && now - entry->tainted_mtm > kTaintLapseMs) entry->tainted = false;
  }
}

void ServerList::recalcPtms() {
  recalcTainted();
  // Without a ping value, active entries rank just ahead of inactive ones.
  for (const ServerPtr& entry : sos) entry->ptm = entry->active ? kNoPingActive : kNoPing;
  std::shared_ptr<Cluster> best_cluster;
  double best_so_far = kNoPing;
  for (const auto& numbered : zembo::reversed(clus)) {
    const Cluster& cluster = *numbered.second;
    if (cluster.ptms.empty()) continue;
    const double best = *std::min_element(cluster.ptms.begin(), cluster.ptms.end());
    double sum = 0;
    for (const double t : cluster.ptms) sum += t;
    // The lowest reply counts; the mean goes only to the trace. On a tie the higher-numbered
    // cluster, visited first, stays.
    if (best < best_so_far) {
      best_so_far = best;
      best_cluster = numbered.second;
    }
    for (const ServerPtr& entry : sos) {
      if (entry->clu == cluster.number) entry->ptm = best;
    }
    links_.trace.write(fmt::format("cluster {}   ping time: {}   old ping time: {}   ip: {}",
                                   cluster.number, best,
                                   sum / static_cast<double>(cluster.ptms.size()), cluster.ip));
  }
  fbso.reset();
  if (!best_cluster) return;
  double running = 0;
  for (const ServerPtr& entry : best_cluster->sos) {
    if (!entry->active) continue;
    running += entry->wg;
    // Cumulative share of the weight: 10, 30 and 60 of 100 give 0.1, 0.4 and 1, so a draw of 0.25
    // lands on the second entry.
    entry->ptv = running / best_cluster->swg;
  }
  const double r = links_.random.next();
  ServerPtr last;
  for (const ServerPtr& entry : best_cluster->sos) {
    // Tainted entries keep their share but are passed over, so the next usable entry takes it;
    // when none follows, the last usable one is picked.
    if (!entry->active || entry->tainted) continue;
    last = entry;
    if (entry->ptv >= r) {
      fbso = entry;
      return;
    }
  }
  fbso = last;
}

ServerPtr ServerList::choose(int want_team) {
  if (forcing) return bso;
  recalcPtms();
  if (want_team == 1 || want_team == 2) {
    bso = team_bso;
    links_.trace.write(fmt::format("want_team was {}", want_team));
  } else if (fbso) {
    bso = fbso;
    links_.trace.write("using fbso");
  } else {
    // Without an automatic pick, a random entry is the start. The backward walk then moves to
    // untainted entries with more than 20 players whose ping is no worse, so the lowest ping wins
    // and, on a tie, the lowest port. The random entry stays if none matches.
    std::stable_sort(sos.begin(), sos.end(),
                     [](const ServerPtr& a, const ServerPtr& b) { return a->po < b->po; });
    bso.reset();
    if (!sos.empty()) {
      bso = sos[static_cast<std::size_t>(links_.random.below(static_cast<int>(sos.size())))];
      for (const ServerPtr& entry : zembo::reversed(sos)) {
        if (!entry->tainted && entry->ptm <= bso->ptm && entry->ac > kBusyServer) bso = entry;
      }
    }
  }
  return bso;
}

std::vector<ServerPtr> ServerList::shownEntries(int& csid) {
  csid = bso ? bso->sid : -1;
  recalcPtms();
  if (csid == -1 && fbso) csid = fbso->sid;
  std::stable_sort(sos.begin(), sos.end(), [](const ServerPtr& a, const ServerPtr& b) {
    // Orders by ping, then id: 40 ms with id 312 gives 400312, ahead of 41 ms with id 5 at 410005.
    return a->ptm * kSortIdWeight + a->sid < b->ptm * kSortIdWeight + b->sid;
  });
  for (int i = static_cast<int>(sos.size()) - 1; i >= 0; --i) {
    // Entries after i already have distinct ids, so there is at most one match, and the loop stops
    // there because erasing shifts the indexes. The slower entry goes, or the one at i on a tie;
    // it leaves sos but stays in its cluster.
    for (int j = static_cast<int>(sos.size()) - 1; j > i; --j) {
      if (sos[static_cast<std::size_t>(j)]->sid != sos[static_cast<std::size_t>(i)]->sid) continue;
      const int gone =
          sos[static_cast<std::size_t>(j)]->ptm > sos[static_cast<std::size_t>(i)]->ptm ? j : i;
      sos.erase(sos.begin() + gone);
      break;
    }
  }
  std::vector<ServerPtr> shown;
  for (const ServerPtr& entry : sos) {
    if (entry->active || entry == bso || entry == fbso) shown.push_back(entry);
  }
  return shown;
}

bool ServerList::settled() {
  if (!waiting_for_sos) return true;
  const double now = links_.clock.now();
  // Loaded at 1000 ms with a first reply at 1200, the list settles after 3867 ms; without a reply,
  // after 8000.
  const bool replied = sos_ready_after_mtm >= 0 && now > sos_ready_after_mtm;
  const bool loaded_long_ago =
      sos_loaded_at_mtm >= 0 && now - sos_loaded_at_mtm > kReadyAfterLoadMs;
  if (replied || loaded_long_ago) waiting_for_sos = false;
  return !waiting_for_sos;
}

}  // namespace net
