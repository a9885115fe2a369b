#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/socket.hpp"
#include "platform/trace.hpp"

namespace zembo {

/// A TCP client socket that carries whole messages, each behind a big-endian length header of
/// `hbc` bytes. It serves one connection: once closed, no event reaches it any more.
///
/// It lives in a `std::shared_ptr` (made by `create`) and keeps itself alive while it runs a
/// callback, so any callback may close it or drop its last owner; once closed or dropped, it
/// delivers no further message.
class Mode4Socket : public std::enable_shared_from_this<Mode4Socket> {
 public:
  /// Longest body a header can announce and a socket accepts, bytes.
  static constexpr std::int32_t kLongestMessage = 16'777'214;

  /// Makes the platform socket, attaches to its events and switches its small-packet delay
  /// off; logs "what the..." and stays without one when the platform cannot make it.
  static std::shared_ptr<Mode4Socket> create(platform::Sockets& sockets, platform::Trace& trace);
  ~Mode4Socket();
  Mode4Socket(const Mode4Socket&) = delete;
  Mode4Socket& operator=(const Mode4Socket&) = delete;

  /// Starts connecting; the outcome arrives later as `onConnect`, or `onError` then `onClose`.
  void connect(std::string_view address, std::int32_t port_number);
  /// Sends one message: at once, or held until `sendAndFlush` while `pending` is set. A body
  /// that the header in force cannot announce is logged and dropped.
  void sendBytes(std::span<const std::uint8_t> bytes);
  /// Writes every held message in one write.
  void sendAndFlush();
  /// Delivers every whole message that has already arrived, without waiting for the data event.
  void forceCheckData();
  /// Runs the close path (so `onClose`, on every call) and closes the connection once.
  void close();

  std::shared_ptr<platform::TcpSocket> x;  ///< The connection; none when it could not be made.
  std::string ip;                          ///< Address given to the last `connect`.
  std::int32_t port = 0;                   ///< Port given to the last `connect`.
  bool connecting = false;   ///< `connect` was called and neither connect nor close has run since.
  bool did_connect = false;  ///< The connection is open.
  bool pending = false;      ///< Held-send mode: sends wait for `sendAndFlush`.
  bool hpd = false;          ///< Held bytes wait for `sendAndFlush`.
  std::int32_t sl = 0;       ///< Valid bytes at the front of `sba`, headers included.
  /// Header width in both directions, bytes: sends take 4, 3, 2 or 1, receipts 4 or 2.
  std::int32_t hbc = 4;
  /// Longest body received before the socket closes instead, bytes; a game socket takes 65,535.
  std::int32_t receive_limit = kLongestMessage;
  std::vector<std::uint8_t> sba;  ///< Send buffer: headers and bodies not yet written.
  std::vector<std::uint8_t> ba;   ///< Receive buffer, reused for every message; it only grows.

  // Replaceable callbacks; those left as they are log that they were not replaced.
  std::function<void()> onConnect;                        ///< The connection opened.
  std::function<void()> onClose;                          ///< The close path ran.
  std::function<void(const std::string& error)> onError;  ///< The connection failed.
  /// One whole message: the first `length` bytes of the socket's own buffer, which the next
  /// message overwrites.
  std::function<void(const std::vector<std::uint8_t>& buffer, std::int32_t length)> receive;

 private:
  struct Made {  // Keeps construction to `create`, so the socket is always shared.
    explicit Made() = default;
  };

 public:
  Mode4Socket(Made made, platform::Trace& trace);

 private:
  void connected();
  void closePath();
  void failed(const std::string& error);
  void receiveAll();
  void writeHeld();
  void detach();

  platform::Trace& trace_;
  bool hal_ = false;           // Attached to the platform socket's events.
  bool forced_close_ = false;  // `close` already closed the platform socket since `connect`.
  std::int32_t tl_ = -1;       // Body length of the message being received; -1 awaits a header.
};

}  // namespace zembo
