#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/socket.hpp"

namespace fakes {

/// A socket that the test drives: it records what is written and delivers what the test says
/// arrived, firing the events at once, as a poll of the real sockets would.
class FakeSocket : public platform::TcpSocket {
 public:
  void connect(std::string_view to_address, int to_port) override {
    address = to_address;
    port = to_port;
    ++connects;
    open = false;
    inbound.clear();
  }
  void setNoDelay(bool on) override { no_delay = on; }
  bool write(std::span<const std::uint8_t> bytes) override {
    if (!open || failing_writes) return false;
    unflushed.insert(unflushed.end(), bytes.begin(), bytes.end());
    return true;
  }
  bool flush() override {
    if (!open || failing_writes) return false;
    if (!unflushed.empty()) flushes.push_back(std::move(unflushed));
    unflushed.clear();
    return true;
  }
  [[nodiscard]] std::size_t bytesAvailable() const override { return inbound.size(); }
  std::size_t read(std::span<std::uint8_t> into) override {
    const std::size_t count = std::min(into.size(), inbound.size());
    std::copy_n(inbound.begin(), count, into.begin());
    inbound.erase(inbound.begin(), inbound.begin() + static_cast<std::ptrdiff_t>(count));
    return count;
  }
  void close() override {
    ++closes;
    open = false;
  }

  // What the peer or the network does; each fires its event like the real socket.
  void acceptConnection() {
    open = true;
    auto handler = on_connect;
    handler();
  }
  /// Bytes arrive; the data event fires unless `quietly`.
  void arrive(std::span<const std::uint8_t> bytes, bool quietly = false) {
    inbound.insert(inbound.end(), bytes.begin(), bytes.end());
    if (quietly) return;
    auto handler = on_data;
    handler();
  }
  void peerClose() {
    open = false;
    auto handler = on_close;
    handler();
  }
  void fail(const std::string& error) {
    open = false;
    auto handler = on_io_error;
    handler(error);
  }
  /// Every byte flushed so far, in order.
  [[nodiscard]] std::vector<std::uint8_t> sent() const {
    std::vector<std::uint8_t> all;
    for (const auto& chunk : flushes) all.insert(all.end(), chunk.begin(), chunk.end());
    return all;
  }

  std::string address;
  int port = 0;
  int connects = 0;
  int closes = 0;
  bool open = false;
  bool no_delay = false;
  bool failing_writes = false;
  std::vector<std::uint8_t> inbound;
  std::vector<std::uint8_t> unflushed;
  std::vector<std::vector<std::uint8_t>> flushes;  ///< What each flush sent, one write each.
};

/// Makes fake sockets and keeps a handle on each, in order of creation.
class FakeSockets : public platform::Sockets {
 public:
  std::shared_ptr<platform::TcpSocket> create() override {
    if (failing) return nullptr;
    made.push_back(std::make_shared<FakeSocket>());
    return made.back();
  }
  [[nodiscard]] FakeSocket& last() { return *made.back(); }

  bool failing = false;  ///< Creation fails, as on a platform without sockets.
  std::vector<std::shared_ptr<FakeSocket>> made;
};

}  // namespace fakes
