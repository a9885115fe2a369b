#pragma once

#include <vector>

#include "net/server_list.hpp"

namespace ui {

/// What the server screens need of the network client's server list.
class ServerChoices {
 public:
  virtual ~ServerChoices() = default;
  /// Fresh pings and automatic pick, the list sorted by ping and id with each id kept once, and
  /// the entries to show in that order. `csid` becomes the id to highlight, -1 none.
  virtual std::vector<net::ServerPtr> shownEntries(int& csid) = 0;
  /// Every entry, in the list's current order.
  [[nodiscard]] virtual const std::vector<net::ServerPtr>& entries() const = 0;
  /// The player's pick: every later attempt connects to `entry`.
  virtual void force(const net::ServerPtr& entry) = 0;
};

/// The network client's own server list as the screens see it. Header-only, so that the menus
/// need the list's records but not its library; Main, which links both, makes one.
class NetServerChoices : public ServerChoices {
 public:
  explicit NetServerChoices(net::ServerList& list) : list_(list) {}
  std::vector<net::ServerPtr> shownEntries(int& csid) override { return list_.shownEntries(csid); }
  [[nodiscard]] const std::vector<net::ServerPtr>& entries() const override { return list_.sos; }
  void force(const net::ServerPtr& entry) override {
    list_.bso = entry;
    list_.forcing = true;
  }

 private:
  net::ServerList& list_;
};

}  // namespace ui
