#include "zembo/mode4.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "zembo/byte_reader.hpp"

namespace zembo {

namespace {

/// Longest body that a header of each width can announce, bytes; 0 for a width not sent.
constexpr std::array<std::int32_t, 5> kLongestForWidth = {
    0, 255, 65'535, Mode4Socket::kLongestMessage, Mode4Socket::kLongestMessage};
constexpr std::int32_t kRefusedLength = 16'777'215;  // 0xFFFFFF: never sent, never received.

}  // namespace

std::shared_ptr<Mode4Socket> Mode4Socket::create(platform::Sockets& sockets,
                                                 platform::Trace& trace) {
  auto socket = std::make_shared<Mode4Socket>(Made{}, trace);
  socket->x = sockets.create();
  if (!socket->x) {
    trace.write("what the...");
    return socket;
  }
  // The handlers point back by plain pointer: this socket owns `x` and detaches from it before
  // it goes, and every handler keeps the socket alive for as long as it runs.
  Mode4Socket* self = socket.get();
  socket->x->on_connect = [self] { self->connected(); };
  socket->x->on_close = [self] {
    auto keep = self->shared_from_this();
    self->closePath();
  };
  socket->x->on_io_error = [self](const std::string& error) { self->failed(error); };
  socket->x->on_data = [self] { self->receiveAll(); };
  socket->x->setNoDelay(true);
  socket->hal_ = true;
  return socket;
}

Mode4Socket::Mode4Socket(Made /*made*/, platform::Trace& trace)
    : onConnect(
          [&trace] { trace.write("need to override onConnect() function in a Mode4Socket"); }),
      onClose([&trace] { trace.write("need to override onClose() function in a Mode4Socket"); }),
      onError([&trace](const std::string&) {
        trace.write("need to override onError() function in a Mode4Socket");
      }),
      receive([](const std::vector<std::uint8_t>&, std::int32_t) {}),
      trace_(trace) {}

Mode4Socket::~Mode4Socket() {
  if (hal_) detach();
}

void Mode4Socket::connect(std::string_view address, std::int32_t port_number) {
  connecting = true;
  forced_close_ = false;
  if (!x) return;
  ip = address;
  port = port_number;
  x->connect(ip, port);
}

void Mode4Socket::sendBytes(std::span<const std::uint8_t> bytes) {
  auto keep = shared_from_this();
  const std::size_t length = bytes.size();
  if (hbc < 1 || hbc > 4) {
    trace_.write("wtf hbc " + std::to_string(hbc));
    return;
  }
  // A body that its header cannot hold is dropped whole: sent with a cut length, it would
  // throw the stream out of step.
  if (length >= static_cast<std::size_t>(kRefusedLength) ||
      length > static_cast<std::size_t>(kLongestForWidth[static_cast<std::size_t>(hbc)])) {
    trace_.write("tried sending invalid packet; length is too long;  " + std::to_string(length));
    return;
  }
  const std::size_t needed = static_cast<std::size_t>(sl) + static_cast<std::size_t>(hbc) + length;
  if (sba.size() < needed) sba.resize(needed);
  auto at = sba.begin() + sl;
  for (int shift = 8 * (hbc - 1); shift >= 0; shift -= 8)
    *at++ = static_cast<std::uint8_t>(length >> shift);
  std::copy(bytes.begin(), bytes.end(), at);
  sl = static_cast<std::int32_t>(needed);
  if (pending) hpd = true;
  else writeHeld();
}

void Mode4Socket::sendAndFlush() {
  if (!hpd) return;
  auto keep = shared_from_this();
  hpd = false;
  writeHeld();
}

void Mode4Socket::forceCheckData() {
  if (x && x->bytesAvailable() > 0) receiveAll();
}

void Mode4Socket::close() {
  auto keep = shared_from_this();
  connecting = false;
  did_connect = false;
  closePath();
  if (x && !forced_close_) {
    forced_close_ = true;
    x->close();
  }
}

void Mode4Socket::connected() {
  auto keep = shared_from_this();
  connecting = false;
  did_connect = true;
  tl_ = -1;
  auto callback = onConnect;  // A copy: the callback may replace itself.
  callback();
}

void Mode4Socket::closePath() {
  connecting = false;
  did_connect = false;
  if (hal_) {
    hal_ = false;
    detach();
  }
  auto callback = onClose;
  callback();
}

void Mode4Socket::failed(const std::string& error) {
  auto keep = shared_from_this();
  auto callback = onError;
  callback(error);
  close();
}

void Mode4Socket::receiveAll() {
  auto keep = shared_from_this();
  // The count held is asked afresh for every step, as a callback may have read or closed.
  while (hal_) {
    if (tl_ == -1) {
      if (x->bytesAvailable() < static_cast<std::size_t>(hbc)) return;
      if (hbc != 4 && hbc != 2) {
        trace_.write("wtf hbc " + std::to_string(hbc));
        return;
      }
      std::array<std::uint8_t, 4> header{};
      const std::span<std::uint8_t> header_bytes(header.data(), static_cast<std::size_t>(hbc));
      x->read(header_bytes);
      ByteReader reader(header_bytes);
      const std::uint32_t length = hbc == 4 ? reader.u32() : reader.u16();
      // A length past what any sender may announce, or past this socket's limit, is a broken
      // or hostile stream: it is never allocated.
      if (length >= static_cast<std::uint32_t>(kRefusedLength) ||
          length > static_cast<std::uint32_t>(receive_limit)) {
        trace_.write("received packet too long; closing;  " + std::to_string(length));
        close();
        return;
      }
      tl_ = static_cast<std::int32_t>(length);
    }
    if (x->bytesAvailable() < static_cast<std::size_t>(tl_)) return;
    if (ba.size() < static_cast<std::size_t>(tl_)) ba.resize(static_cast<std::size_t>(tl_));
    if (tl_ > 0) x->read(std::span<std::uint8_t>(ba.data(), static_cast<std::size_t>(tl_)));
    const std::int32_t length = tl_;
    tl_ = -1;
    auto callback = receive;
    callback(ba, length);
    // Only this pass still holds a socket whose owner dropped it: it delivers nothing more.
    if (keep.use_count() == 1) return;
  }
}

void Mode4Socket::writeHeld() {
  const auto held = std::span<const std::uint8_t>(sba.data(), static_cast<std::size_t>(sl));
  sl = 0;
  if (!x) return;
  if (!x->write(held) || !x->flush()) close();
}

void Mode4Socket::detach() {
  x->on_connect = [] {};
  x->on_close = [] {};
  x->on_io_error = [](const std::string&) {};
  x->on_data = [] {};
}

}  // namespace zembo
