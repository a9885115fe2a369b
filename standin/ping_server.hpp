#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <string>

namespace standin {

/// Answers the cluster pings: every message whose first byte is the letter p gets the one-byte
/// message p back, both behind 4-byte length headers.
class PingServer {
 public:
  /// Binds the port at once (0: any free port); throws std::runtime_error when it cannot.
  PingServer(asio::io_context& io, const std::string& address, int port);
  ~PingServer();
  PingServer(const PingServer&) = delete;
  PingServer& operator=(const PingServer&) = delete;

  [[nodiscard]] int port() const { return port_; }

 private:
  void accept();

  asio::ip::tcp::acceptor acceptor_;
  int port_ = 0;
};

}  // namespace standin
