#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_state.hpp"
#include "net/service.hpp"
#include "platform/clock.hpp"
#include "platform/socket.hpp"
#include "platform/trace.hpp"
#include "zembo/mode4.hpp"
#include "zembo/random.hpp"

namespace net {

struct Cluster;

/// One address of a game server.
struct ServerEntry {
  std::string ip;  ///< "1.2.3.4", or "[a:b:c:d:e:f:0:1]" for IPv6.
  int po = 0;      ///< Port.
  int ac = 0;      ///< Players.
  int sid = 0;     ///< Server id, shared by the two entries of one record.
  bool active = false;
  int wg = 0;                   ///< Weight in the random choice, ac + 5.
  int clu = 0;                  ///< Cluster number; IPv6 entries have theirs plus 1000.
  std::weak_ptr<Cluster> cluo;  ///< Its cluster.
  double ptm = 0;               ///< Ping value, ms.
  double ptv = 0;               ///< Cumulative weight share in the best cluster.
  bool tainted = false;         ///< Marked bad after an attempt timed out.
  double tainted_mtm = 0;       ///< When, ms.
};
using ServerPtr = std::shared_ptr<ServerEntry>;

/// The servers of one cluster and its ping.
struct Cluster {
  int number = 0;
  std::vector<ServerPtr> sos;    ///< Its entries in list order.
  std::vector<std::string> sis;  ///< Its distinct addresses.
  int swg = 0;                   ///< Weight of its active entries.
  std::vector<double> ptms;      ///< Reply times, ms, at most 3.
  bool did_init_ping = false;
  std::shared_ptr<zembo::Mode4Socket> ps;  ///< The ping socket while the ping runs.
  std::string ip;                          ///< The address pinged.
  double stm = 0;                          ///< When the last ping left, ms.
};

/// One decoded record of the server list text.
struct ServerRecord {
  bool active = false;
  std::string ipv4;
  std::string ipv6;  ///< Empty when the record has none.
  int port = 0;      ///< With the port offset added.
  int players = 0;
  int cluster = 0;
  int sid = 0;
};

/// The decoded server list text: the advert flag and the records.
struct DecodedServerList {
  bool allow_ads = false;
  std::vector<ServerRecord> records;
};
/// Decodes the letter-scrambled server list (field 3 of the initial data).
[[nodiscard]] DecodedServerList decodeServerList(std::string_view text,
                                                 const ServiceSettings& service);

/// One line of the trace about a server entry, or "null".
[[nodiscard]] std::string describeServer(const ServerPtr& entry);

/// The server list, its cluster pings, the team offer and the server choice.
class ServerList {
 public:
  struct Links {
    platform::Sockets& sockets;
    const platform::Clock& clock;
    platform::Trace& trace;
    zembo::Random& random;
    const core::GameState& state;
    const ServiceSettings& service;
  };
  explicit ServerList(const Links& links) : links_(links) {}

  /// internalGotIPfile: decodes the list and starts the cluster pings.
  void internalGotIPfile(std::string_view text);
  /// Clears marks older than 120 s.
  void recalcTainted();
  /// Every entry's ptm and the automatic pick fbso.
  void recalcPtms();
  /// The server of the next attempt (unless forcing), or none; `want_team` 1 or 2 asks for the
  /// team server.
  ServerPtr choose(int want_team);
  /// Whether the list has settled; clears waiting_for_sos once it has.
  bool settled();
  /// The list part of the server-list screen's rebuild: fresh pings, sos sorted by ping and id
  /// with each id kept once, and the entries to show (active, bso or fbso). `csid` becomes the
  /// id to highlight, -1 none.
  std::vector<ServerPtr> shownEntries(int& csid);

  std::vector<ServerPtr> sos;                    ///< Every entry.
  std::map<int, std::shared_ptr<Cluster>> clus;  ///< Clusters by number.
  ServerPtr bso;                                 ///< The server of the current attempt.
  ServerPtr fbso;                                ///< The automatic pick.
  ServerPtr team_bso;                            ///< The team server.
  bool forcing = false;                          ///< The player picked bso.
  bool waiting_for_sos = true;                   ///< The list has not settled.
  double sos_ready_after_mtm = -1;               ///< ms; -1 none.
  double sos_loaded_at_mtm = -1;                 ///< ms; -1 none.
  bool allow_ads = false;
  bool team_mode_option_enabled = false;  ///< The initial data offers teams.
  int team_sid = 0;                       ///< The team server's id.
  double mpafts = 220;                    ///< Greatest reply time that offers the team mode, ms.
  bool team_mode_option_shown = false;

  /// The team mode is offered while the player is in the menu: show the two team buttons.
  std::function<void()> on_team_offer = [] {};
  /// A cluster's ping values changed (the server-list screen may redraw).
  std::function<void()> on_ping = [] {};

 private:
  void ping(const std::shared_ptr<Cluster>& cluster);
  void pingReplied(Cluster& cluster);

  Links links_;
};

}  // namespace net
