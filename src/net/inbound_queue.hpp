#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/game_state.hpp"
#include "net/decoder.hpp"
#include "platform/clock.hpp"
#include "platform/trace.hpp"

namespace net {

/// The inbound queue: every received message with its connection number, handled at once until
/// the setup message and once a frame after it. Handling takes the time gap off each message,
/// keeps the arrival clocks and the worst gap of the game, and decodes the game socket's
/// messages; the twin's arrive, count as data and are not decoded.
class InboundQueue {
 public:
  struct Links {
    Decoder& decoder;
    const platform::Clock& clock;
    core::GameState& state;
    platform::Trace& trace;
  };
  explicit InboundQueue(const Links& links);

  /// newPtp: queues one message of connection 1 (game socket) or 2 (twin).
  void newPtp(int connection, std::span<const std::uint8_t> bytes);
  /// processPackets: handles everything queued.
  void processPackets();
  /// The queue's part of the game reset: empty, handled at once, arrival clocks at `now_ms`.
  void reset(double now_ms);

  bool process_packets_later = false;  ///< Queue mode: set by the setup message.
  double last_data_received_mtm = 0;   ///< When queued messages were last handled, ms.
  double cptm1 = 0, lptm1 = 0;         ///< Last two arrivals with a gap on connection 1, ms.
  double cptm2 = 0, lptm2 = 0;         ///< The same on connection 2, ms.
  std::size_t max_ptpp = 0;            ///< Most bytes handled in one batch.
  int rpc1 = 0;                        ///< The game socket's stream marker arrived.

  /// What a decoded message asks of the connection (2-byte headers, the twin).
  std::function<void(const Decoded&)> on_decoded = [](const Decoded&) {};
  /// A development debug line, with its colour.
  std::function<void(const std::string&, std::uint32_t colour)> on_debug = [](const std::string&,
                                                                              std::uint32_t) {};

 private:
  void handle(int connection, std::span<const std::uint8_t> message);

  Links links_;
  std::array<std::vector<std::uint8_t>, 3> buffers_;  // Filled in turn; one is read at a time.
  std::size_t current_ = 0;                           // The buffer being filled.
  std::size_t pos_ = 0;                               // Bytes queued in it.
  int reading_ = -1;                                  // The buffer being read; -1 none.
};

}  // namespace net
