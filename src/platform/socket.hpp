#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace platform {

/// A TCP client socket whose work completes only when the main loop polls the network, so no
/// call ever blocks a frame and no event ever fires inside the call that caused it.
///
/// Events are the `on_…` fields; the socket copies a handler before it calls it, so a handler may
/// replace the handlers, close the socket or drop the last owner of it.
class TcpSocket {
 public:
  virtual ~TcpSocket() = default;

  /// Starts connecting to an IPv4 or IPv6 address text (brackets allowed) or a host name; any
  /// connection of this socket before it is dropped first. Ends in `on_connect` or `on_io_error`.
  virtual void connect(std::string_view address, int port) = 0;
  /// Switches the small-packet delay off (`true`) or on, now or once the connection opens.
  virtual void setNoDelay(bool no_delay) = 0;
  /// Queues bytes for the next `flush`; false when the connection is not open.
  virtual bool write(std::span<const std::uint8_t> bytes) = 0;
  /// Starts sending everything queued; false when the connection is not open.
  virtual bool flush() = 0;
  /// Bytes received and not yet read.
  [[nodiscard]] virtual std::size_t bytesAvailable() const = 0;
  /// Moves up to `into.size()` received bytes into `into`; returns how many it moved.
  virtual std::size_t read(std::span<std::uint8_t> into) = 0;
  /// Ends the connection at once, dropping what was not sent; fires no event, now or later.
  virtual void close() = 0;

  std::function<void()> on_connect = [] {};  ///< The connection opened.
  std::function<void()> on_close = [] {};    ///< The peer ended the connection.
  /// Connecting, reading or writing failed; the connection is over.
  std::function<void(const std::string& error)> on_io_error = [](const std::string&) {};
  std::function<void()> on_data = [] {};  ///< New bytes were received.
};

/// Makes TCP sockets.
class Sockets {
 public:
  virtual ~Sockets() = default;
  /// A new unconnected socket, or none when the platform cannot make one.
  virtual std::shared_ptr<TcpSocket> create() = 0;
};

}  // namespace platform
