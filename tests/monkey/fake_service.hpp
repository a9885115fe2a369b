#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/build.hpp"
#include "net/service.hpp"
#include "platform/download.hpp"
#include "platform/socket.hpp"
#include "support/net/fake_download.hpp"
#include "support/net/fake_socket.hpp"
#include "support/net/messages.hpp"
#include "support/net/web_host_files.hpp"
#include "zembo/crc.hpp"

namespace monkey {

using net_testing::Bytes;
using net_testing::crcHex;
using net_testing::initialField;
using net_testing::menuFile;
using net_testing::menuRecord;
using net_testing::put;

/// One server of the list that the fake web host hands out.
struct ListedServer {
  std::uint8_t last_address_byte = 1;  ///< 127.0.0.x
  int port = 100;                      ///< Before the port offset.
  int players = 30;
  int cluster = 1;
  int sid = 9;
};

/// The server list text, letter-scrambled as the web host writes it.
inline std::string serverListText(const std::vector<ListedServer>& servers,
                                  const net::ServiceSettings& service) {
  Bytes bytes;
  for (const ListedServer& server : servers) {
    bytes.insert(bytes.end(), {0, 127, 0, 0, server.last_address_byte});
    bytes.insert(bytes.end(), 16, 0);
    put(bytes, static_cast<std::uint32_t>(server.port), 2);
    put(bytes, static_cast<std::uint32_t>(server.players), 2);
    bytes.push_back(static_cast<std::uint8_t>(server.cluster));
    put(bytes, static_cast<std::uint32_t>(server.sid), 2);
  }
  return net_testing::scrambledList('b', bytes, service);
}

// The game socket's messages, as a server of protocol `version` writes them.

inline Bytes setupMessage(int version) {
  Bytes m{'a'};
  put(m, 21600, 3);  // Game radius.
  put(m, 411, 2);    // Body parts.
  put(m, 300, 2);    // Sector size.
  put(m, 0, 2);      // Minimap size.
  put(m, 48, 1);
  for (const int value : {540, 40, 1400, 33, 28, 430}) put(m, static_cast<std::uint32_t>(value), 2);
  m.push_back(static_cast<std::uint8_t>(version));
  m.push_back(42);
  return m;
}

/// A snake with a description and two points ending at its head.
inline Bytes addSnakeMessage(int id, int x, int y, int version, const std::string& name) {
  Bytes m{'s'};
  put(m, static_cast<std::uint32_t>(id), 2);
  if (version >= 22) {
    m.insert(m.end(), {0, '0', 0, 36});
    put(m, 0, 3);
    m.push_back(3);
    put(m, static_cast<std::uint32_t>(x), 2);
    put(m, static_cast<std::uint32_t>(y), 2);
  } else {
    put(m, 0, 3);
    m.push_back('0');
    put(m, 0, 3);
    put(m, 2000, 2);
    put(m, 0, 3);
    m.push_back(3);
    put(m, static_cast<std::uint32_t>(x * 5), 3);
    put(m, static_cast<std::uint32_t>(y * 5), 3);
  }
  m.push_back(static_cast<std::uint8_t>(name.size()));
  m.insert(m.end(), name.begin(), name.end());
  m.push_back(0);
  m.push_back(255);
  if (version >= 22) {
    put(m, static_cast<std::uint32_t>(x - 42), 2);
    put(m, static_cast<std::uint32_t>(y), 2);
    m.push_back(0);
  } else {
    put(m, static_cast<std::uint32_t>((x - 42) * 5), 3);
    put(m, static_cast<std::uint32_t>(y * 5), 3);
    put(m, 0, 2);
  }
  return m;
}

inline Bytes leaderboardMessage() {
  Bytes m{'l', 2};
  put(m, 17, 2);
  put(m, 321, 2);
  for (int i = 1; i <= 3; ++i) {
    put(m, 10, 2);
    put(m, 0, 3);
    m.push_back(1);
    const std::string name = "n" + std::to_string(i);
    m.push_back(static_cast<std::uint8_t>(name.size()));
    m.insert(m.end(), name.begin(), name.end());
  }
  return m;
}

/// Messages of every family during play, for the own snake 7, the other snake 11 and prey 5.
inline const std::vector<Bytes>& playMessages() {
  static const std::vector<Bytes> messages = [] {
    std::vector<Bytes> all = {
        {'F', 2, 3, 4, 128, 0, 25, 5, 1, 2, 50},
        {'b', 7, 8, 9, 10, 6, 25},
        {'f', 11, 12, 30},
        {'<', 2, 3, 4, 128, 0, 7},
        {'C', 30, 30},
        {'c', 2, 3, 5, 1},
        {'w', 1, 0, 4, 0, 4},
        {'j', 0, 5, 0x01, 0x4D, 0x02, 0x9A},
        {'j', 0, 5, 0, 1, 0, 1, '1', 0x40, 0, 0, 0, 0x80, 0, 0x07, 0xD0},
        {'y', 0, 5, 0, 11},
        {'e', 4},
        {'E', 63},
        {'3', 0, 11, 20, 30},
        {'4', 0, 11, 20},
        {'5', 0, 11, 20},
        {'g', 0x54, 0x60, 0x54, 0x60},
        {'G', 0, 11, 3, 2},
        {'n', 0x54, 0x64, 0x54, 0x60, 0x80, 0, 0},
        {'N', 0, 11, 4, 1, 0x80, 0, 0},
        {'+', 0, 7, 0x54, 0x68, 0x54, 0x60},
        {'=', 0, 0x54, 0x60, 0x54, 0x60},
        {'h', 0, 7, 0x80, 0, 0},
        {'H', 2, 0x03, 0x00, 64, 128},
        {'r', 0, 11},
        {'R', 12},
        {'k', 0, 7, 0, 1, 0},
        {'z', 0, 0x4E, 0x20},
        {'M', 0x01, 0x00, 255, 2, 0x7F},  // The same size as 'L': a server keeps one.
        {'V', 0x40},
        {'L', 3, 0x01, 0x00, 0x7F, 0x7F},
        {'o', 0, 0, 0, 9, 0, 0, 0, 4},
        {'p'},
        {'W', 1, 2, 3},
        {'T', 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 4, 0, 5},
        {'d', 0, 11},
        {'1', 0, 11},
        {'2', 0, 11},
        {'7', 0, 11, 1},
        {'8', 0, 11, 1},
        {'9', 0, 11, 1},
    };
    all.push_back(leaderboardMessage());
    return all;
  }();
  return messages;
}

/// A message of the game socket behind its time gap and a header of `header` bytes.
inline Bytes framed(const Bytes& body, int header, bool gap = true) {
  Bytes out;
  put(out, static_cast<std::uint32_t>(body.size() + (gap ? 2 : 0)), header);
  if (gap) out.insert(out.end(), {0, 0});
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

/// What the monkey's fake network counts, for the report.
struct NetCounts {
  int games = 0;         ///< Setups sent.
  int deaths = 0;        ///< Death messages sent.
  int drops = 0;         ///< Connections the server closed or that failed.
  int silences = 0;      ///< Connections the server stopped talking on.
  int refusals = 0;      ///< Connection attempts refused.
  int downloads = 0;     ///< Downloads answered.
  int failed_downs = 0;  ///< Downloads failed.
};

/// The web host and the game servers behind fake sockets and downloads, played by a seeded
/// random source: it answers downloads, pings and games, and now and then refuses, stalls or
/// drops a connection. `step` runs once a frame, before the app's frame.
class FakeService : public platform::Sockets {
 public:
  FakeService(std::mt19937_64& random, const net::ServiceSettings& service,
              const core::BuildFlags& flags)
      : random_(random), service_(service), flags_(flags) {}

  std::shared_ptr<platform::TcpSocket> create() override {
    auto made = std::make_shared<fakes::FakeSocket>();
    peers_.push_back(Peer{made});
    return made;
  }

  /// One frame of the far side.
  void step(fakes::FakeDownloader& downloader) {
    answerDownloads(downloader);
    for (Peer& peer : peers_) stepPeer(peer);
    // A socket that the app let go of and that is over is forgotten, with its records.
    std::erase_if(peers_, [](const Peer& peer) {
      return peer.socket.use_count() == 1 && (!peer.socket->open || peer.socket->closes > 0);
    });
  }

  /// Ends every game: the online snake dies now.
  void killEveryGame() {
    for (Peer& peer : peers_) {
      if (peer.socket->open && peer.stage == Stage::kPlaying) {
        send(peer, framed({'v', 2}, 2));
        peer.stage = Stage::kOver;
        ++counts.deaths;
      }
    }
  }

  /// No more trouble: every attempt is answered and nothing is dropped (the end of a run).
  bool calm = false;
  NetCounts counts;

 private:
  enum class Stage { kConnecting, kChallenged, kPlaying, kSilent, kOver, kPing };
  struct Peer {
    std::shared_ptr<fakes::FakeSocket> socket;
    Stage stage = Stage::kConnecting;
    int wait = -1;  ///< Frames until the next move of the far side; -1 not chosen yet.
    int version = 22;
    int connects_seen = 0;
  };

  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  void answerDownloads(fakes::FakeDownloader& downloader) {
    if (downloader.requests.empty() || !chance(0.2)) return;
    const std::string url = downloader.requests.front().url;
    if (!calm && chance(0.1)) {
      ++counts.failed_downs;
      downloader.fail(url, {platform::DownloadFailure::kIo, 0, "connection reset"});
      return;
    }
    ++counts.downloads;
    if (url.ends_with("/i80124m.txt")) {
      downloader.succeed(url, initialData());
    } else if (url.ends_with("/filters.txt")) {
      downloader.succeed(url, "flt_a:\nrude\nflt_g:\nbad\nflt_w:\nword\n");
    } else if (url.ends_with("/i78704.txt")) {
      const std::string records = menuRecord(1, "FF0000hello") + menuRecord(5, "01");
      downloader.succeed(url, menuFile(records, service_));
    } else {
      downloader.fail(url, {platform::DownloadFailure::kStatus, 404, "not found"});
    }
  }

  [[nodiscard]] std::string initialData() const {
    const std::string list = serverListText(
        {{1, 100, 30, 1, 9}, {2, 101, 12, 1, 10}, {3, 102, 3, 2, 11}, {4, 103, 50, 2, 12}},
        service_);
    if (flags_.isIos()) {
      return initialField("00000000") + initialField("00031") + initialField(list) +
             initialField("0") + initialField("0002600_150");
    }
    return initialField("00031") + initialField("00000000") + initialField(list) +
           initialField("7") + initialField("0") + initialField("0002600_150");
  }

  void send(Peer& peer, const Bytes& bytes) { peer.socket->arrive(bytes); }

  /// What the app flushed since the last look; the records are emptied so they stay small.
  static std::size_t takeSent(Peer& peer) {
    std::size_t count = peer.socket->flushes.size();
    peer.socket->flushes.clear();
    return count;
  }

  void stepPeer(Peer& peer) {
    fakes::FakeSocket& socket = *peer.socket;
    if (socket.closes > 0) return;
    if (socket.connects != peer.connects_seen) {
      peer.connects_seen = socket.connects;
      peer.stage = Stage::kConnecting;
      peer.wait = -1;
    }
    if (socket.connects == 0) return;
    if (peer.stage == Stage::kConnecting) {
      connecting(peer);
      return;
    }
    if (!socket.open) return;
    const std::size_t sent = takeSent(peer);
    switch (peer.stage) {
      case Stage::kPing:
        for (std::size_t i = 0; i < sent; ++i) send(peer, {0, 0, 0, 1, 'p'});
        break;
      case Stage::kChallenged:
        if (sent > 0) startGame(peer);
        break;
      case Stage::kPlaying: play(peer); break;
      case Stage::kSilent:
      case Stage::kOver:
      case Stage::kConnecting: break;
    }
  }

  void connecting(Peer& peer) {
    if (peer.wait < 0) peer.wait = between(1, 20);
    if (--peer.wait > 0) return;
    fakes::FakeSocket& socket = *peer.socket;
    if (!calm && chance(0.1)) {
      ++counts.refusals;
      socket.fail("connection refused");
      peer.stage = Stage::kOver;
      return;
    }
    if (!calm && chance(0.03)) {  // Never answers: the app's attempt must time out.
      peer.stage = Stage::kSilent;
      return;
    }
    const bool ping = socket.port == service_.ping_port;
    socket.acceptConnection();
    if (!socket.open) return;
    if (ping) {
      peer.stage = Stage::kPing;
      return;
    }
    peer.stage = Stage::kChallenged;
    send(peer, framed({'x', 1, 2, 3}, 4, false));
  }

  void startGame(Peer& peer) {
    static constexpr int kVersions[] = {4, 5, 11, 22};
    peer.version = kVersions[between(0, 3)];
    peer.stage = Stage::kPlaying;
    ++counts.games;
    send(peer, framed(setupMessage(peer.version), 4));
    if (!peer.socket->open) return;
    send(peer, framed(addSnakeMessage(7, 21600, 21600, peer.version, "me"), 2));
    if (!peer.socket->open) return;
    send(peer, framed(addSnakeMessage(11, 21700, 21600, peer.version, "you"), 2));
  }

  void play(Peer& peer) {
    fakes::FakeSocket& socket = *peer.socket;
    if (!calm) {
      if (chance(1.0 / 4000)) {
        ++counts.drops;
        peer.stage = Stage::kOver;
        socket.peerClose();
        return;
      }
      if (chance(1.0 / 4000)) {
        ++counts.drops;
        peer.stage = Stage::kOver;
        socket.fail("connection reset");
        return;
      }
      if (chance(1.0 / 4000)) {
        ++counts.silences;
        peer.stage = Stage::kSilent;
        return;
      }
      if (chance(1.0 / 2500)) {
        ++counts.deaths;
        peer.stage = Stage::kOver;
        send(peer, framed({'v', 2}, 2));
        return;
      }
    }
    const auto& messages = playMessages();
    const int count = between(0, 3);
    for (int i = 0; i < count && socket.open; ++i) {
      send(
          peer,
          framed(
              messages[static_cast<std::size_t>(between(0, static_cast<int>(messages.size()) - 1))],
              2));
    }
  }

  std::mt19937_64& random_;
  const net::ServiceSettings& service_;
  const core::BuildFlags& flags_;
  std::vector<Peer> peers_;
};

}  // namespace monkey
