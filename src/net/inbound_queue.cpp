/*
 * Stores each arriving message as a record in one of several rotating buffers, then reads the
 * records back in order, measures time gaps and passes the game socket's messages to the decoder.
 * Until a setup message is decoded, newPtp processes at once; afterwards records pile up until
 * processPackets is called. `pos_` marks the end of the records in the current buffer, whose size
 * may be larger.
 */
#include "net/inbound_queue.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace net {
namespace {

constexpr std::size_t kBufferBytes = 2048;
constexpr std::size_t kRecordHeader = 3;
constexpr std::size_t kLongestQueued = 65'535;
constexpr double kGapsCountAfterMs = 4000;
constexpr double kDebugGapMs = 200;
constexpr std::uint8_t kStreamMarker = 64;
constexpr int kGameSocket = 1;

}  // namespace

InboundQueue::InboundQueue(const Links& links) : links_(links) {
  for (auto& buffer : buffers_) buffer.resize(kBufferBytes);
}

void InboundQueue::newPtp(int connection, std::span<const std::uint8_t> bytes) {
  if (bytes.size() > kLongestQueued) return;  // Its length would not fit the record.
  std::vector<std::uint8_t>& target = buffers_[current_];
  const std::size_t p = pos_;
  pos_ += kRecordHeader + bytes.size();
  if (target.size() < pos_) target.resize(pos_);
  // The record is the connection, the length high byte first, then the message: 300 bytes are
  // stored as 1, 44.
  target[p] = static_cast<std::uint8_t>(connection);
  target[p + 1] = static_cast<std::uint8_t>(bytes.size() >> 8);
  target[p + 2] = static_cast<std::uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), target.begin() + static_cast<std::ptrdiff_t>(p + 3));
  if (!process_packets_later) processPackets();
}

void InboundQueue::processPackets() {
  const std::size_t n = pos_;
  if (n == 0) return;
  last_data_received_mtm = links_.clock.now();
  // Emptied and switched before decoding, so a message that arrives while the decoder runs goes to
  // another buffer and does not overwrite the records being read.
  pos_ = 0;
  const std::size_t read = current_;
  current_ = (current_ + 1) % buffers_.size();
  if (n > max_ptpp) {
    max_ptpp = n;
    links_.trace.write(fmt::format("max_ptpp: {}", max_ptpp));
  }
  // Kept for nested calls, since a handler may lead back here through newPtp.
  const int outer = reading_;
  reading_ = static_cast<int>(read);
  std::size_t at = 0;
  while (at < n) {
    const std::vector<std::uint8_t>& buffer = buffers_[read];
    const int connection = buffer[at];
    const std::size_t length = static_cast<std::size_t>(buffer[at + 1]) << 8 | buffer[at + 2];
    at += kRecordHeader;
    const std::size_t start = at;
    at += length;
    handle(connection, std::span<const std::uint8_t>(buffers_[read]).subspan(start, length));
  }
  reading_ = outer;
}

void InboundQueue::handle(int connection, std::span<const std::uint8_t> message) {
  if (message.size() >= 2) {
    const double now = links_.clock.now();
    // The first two bytes are the sender's gap in milliseconds: 1, 44 is 300, enough for a debug
    // line.
    const int gs = message[0] << 8 | message[1];
    double& current = connection == kGameSocket ? cptm1 : cptm2;
    double& last = connection == kGameSocket ? lptm1 : lptm2;
    last = current;
    current = now;
    const double gc = current - last;
    if (gs > kDebugGapMs) {
      on_debug(fmt::format("etm_s {}: {}", connection, gs), 0xFFBBBB);
    }
    if (gc > kDebugGapMs) {
      on_debug(fmt::format("etm_c {}: {}   {}", connection, gc, current),
               connection == kGameSocket ? 0xBBFFBB : 0xBBBBFF);
    }
    core::GameState& s = links_.state;
    // Keeps the largest gap, counting only from 4 seconds after gstm.
    if (now - s.gstm > kGapsCountAfterMs) s.w_etm = std::max({s.w_etm, double(gs), gc});
    message = message.subspan(2);
  }
  // The twin's messages repeat the game socket's; they keep the game alive and are not decoded.
  if (connection != kGameSocket) return;
  // Tested after the gap is taken off, and returns before the decoder so that `last_cmd` stays
  // unchanged.
  if (message.size() == 1 && message[0] == kStreamMarker) {
    rpc1 = 1;
    return;
  }
  const Decoded decoded = links_.decoder.gotPacket(message);
  // Affects later arrivals; records left in this batch are still handled now.
  if (decoded.setup) process_packets_later = true;
  if (decoded.setup || decoded.own_added) on_decoded(decoded);
}

void InboundQueue::reset(double now_ms) {
  // Drops the records not yet processed.
  pos_ = 0;
  process_packets_later = false;
  // The buffer being read, when a reset runs under the decoder, keeps its bytes until it is done.
  for (std::size_t i = 0; i < buffers_.size(); ++i) {
    if (static_cast<int>(i) != reading_) buffers_[i].resize(kBufferBytes);
  }
  // All start at now, so the first gap is not measured from an earlier connection.
  cptm1 = lptm1 = cptm2 = lptm2 = now_ms;
}

}  // namespace net
