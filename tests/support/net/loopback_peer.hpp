#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace fakes {

/// The far end of a test connection: a listening loopback socket that accepts one client, all
/// without blocking, so the test thread can poll the client's sockets between its steps.
class LoopbackPeer {
 public:
  /// Listens on "127.0.0.1" or "::1" at a free port.
  explicit LoopbackPeer(const std::string& address = "127.0.0.1")
      : acceptor_(io_), connection_(io_) {
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(address), 0);
    acceptor_.open(endpoint.protocol(), error_);
    if (!error_) acceptor_.bind(endpoint, error_);
    if (!error_) acceptor_.listen(asio::socket_base::max_listen_connections, error_);
    if (!error_) acceptor_.non_blocking(true, error_);
  }

  /// False when the address could not be listened on (no such network here).
  [[nodiscard]] bool listening() const { return !error_; }
  [[nodiscard]] int port() const { return acceptor_.local_endpoint().port(); }

  /// Accepts the client once it has connected; true from then on.
  bool accepted() {
    if (connection_.is_open()) return true;
    std::error_code error;
    acceptor_.accept(connection_, error);
    if (error) return false;
    connection_.non_blocking(true);
    connection_.set_option(asio::ip::tcp::no_delay(true));
    return true;
  }
  /// Moves everything the client has sent so far into `received`; false once the client closed.
  bool collect() {
    if (!accepted()) return true;
    std::uint8_t chunk[4096];
    for (;;) {
      std::error_code error;
      const std::size_t count = connection_.read_some(asio::buffer(chunk), error);
      if (error == asio::error::would_block) return true;
      if (error) return false;
      received.insert(received.end(), chunk, chunk + count);
    }
  }
  /// Sends bytes to the client, waiting while the system's buffer is full.
  void send(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
      std::error_code error;
      const std::size_t count =
          connection_.write_some(asio::buffer(bytes.data(), bytes.size()), error);
      if (error == asio::error::would_block) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      if (error) return;
      bytes = bytes.subspan(count);
    }
  }
  void send(std::initializer_list<std::uint8_t> bytes) {
    send(std::span(bytes.begin(), bytes.size()));
  }
  /// Ends the connection from this side.
  void hangUp() {
    std::error_code ignored;
    connection_.shutdown(asio::socket_base::shutdown_both, ignored);
    connection_.close(ignored);
  }

  std::vector<std::uint8_t> received;  ///< Everything collected from the client, in order.

 private:
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  asio::ip::tcp::socket connection_;
  std::error_code error_;
};

/// Calls `poll` until `done` holds, for five seconds at most, so a broken test fails instead of
/// hanging; true when `done` held.
template <typename Poll, typename Done>
bool pollUntil(Poll poll, Done done) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    poll();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

}  // namespace fakes
