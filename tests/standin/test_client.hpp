#pragma once

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <poll.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "zembo/byte_reader.hpp"
#include "zembo/crc.hpp"
#include "zembo/to_int.hpp"

namespace standin_test {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

/// The login's fixed block that the stand-in expects by default.
inline const Bytes kLoginBlock{0x05, 0xef, 0xa8, 0x75, 0xeb, 0xdf, 0xce, 0xf4, 0x58, 0xac,
                               0xe6, 0xb2, 0xbc, 0x4e, 0xf5, 0xc1, 0xfc, 0xb6, 0x6e, 0xf5};

/// A blocking client of the game protocol, written from the protocol alone: framing, the
/// handshake and just enough reading of server messages for the tests.
class TestClient {
 public:
  explicit TestClient(int port) : socket_(io_) {
    socket_.connect({asio::ip::make_address("127.0.0.1"), static_cast<std::uint16_t>(port)});
    socket_.set_option(asio::ip::tcp::no_delay(true));
  }

  int width = 4;  ///< Length header width, both ways.

  void send(const Bytes& body) {
    Bytes framed;
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
      framed.push_back(static_cast<std::uint8_t>(body.size() >> shift));
    framed.insert(framed.end(), body.begin(), body.end());
    asio::write(socket_, asio::buffer(framed));
  }

  /// The next whole message, or none when the server closed or `timeout` passed.
  std::optional<Bytes> receive(std::chrono::milliseconds timeout = 3000ms) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
      if (held_.size() >= static_cast<std::size_t>(width)) {
        std::size_t length = 0;
        for (int i = 0; i < width; ++i) length = length << 8 | held_[static_cast<std::size_t>(i)];
        if (held_.size() >= width + length) {
          Bytes body(held_.begin() + width, held_.begin() + width + static_cast<long>(length));
          held_.erase(held_.begin(), held_.begin() + width + static_cast<long>(length));
          return body;
        }
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || closed_) return std::nullopt;
      pollfd ready{.fd = socket_.native_handle(), .events = POLLIN, .revents = 0};
      if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
      std::array<std::uint8_t, 8192> chunk{};
      asio::error_code error;
      const std::size_t count = socket_.read_some(asio::buffer(chunk), error);
      if (error) closed_ = true;
      held_.insert(held_.end(), chunk.begin(), chunk.begin() + static_cast<long>(count));
    }
  }

  /// True when the server closes the connection within `timeout`, whatever it sent first.
  bool closedWithin(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      if (!receive(100ms) && closed_) return true;
    }
    return false;
  }

  /// The settings block of a plain game (no platform byte, no background name).
  void sendSettings() { send({'c', 1, 1, 0, 0, 1, 1, 0, 0, 1, 1}); }

  /// The eight letters answering a challenge, in mixed case.
  static Bytes answer(const Bytes& challenge) {
    Bytes input(challenge.begin() + 1, challenge.end());
    input.push_back(0);
    Bytes letters;
    for (std::uint8_t i = 0; i < 8; ++i) {
      input.back() = i;
      const auto crc = static_cast<std::uint32_t>(zembo::CRC32::calculate(input));
      const auto letter = static_cast<std::uint8_t>('a' + crc % 26);
      letters.push_back(i % 2 == 0 ? letter : static_cast<std::uint8_t>(letter - 'a' + 'A'));
    }
    return letters;
  }

  static Bytes login(const std::string& name, const Bytes& block = kLoginBlock) {
    Bytes body{'s', 30, 0x01, 0x26};
    body.insert(body.end(), block.begin(), block.end());
    body.push_back(3);  // Skin.
    body.push_back(static_cast<std::uint8_t>(name.size()));
    body.insert(body.end(), name.begin(), name.end());
    body.push_back(0);
    body.push_back(255);  // No accessory.
    return body;
  }

  /// Settings, answer and login; the setup message's body (time gap taken off) or none.
  std::optional<Bytes> logIn(const std::string& name) {
    sendSettings();
    const auto challenge = receive();
    if (!challenge || challenge->size() < 4) return std::nullopt;
    send(answer(*challenge));
    send(login(name));
    auto setup = game();
    if (setup && !setup->empty() && setup->front() == 'a') width = 2;
    return setup;
  }

  /// The next game message with its time gap taken off.
  std::optional<Bytes> game(std::chrono::milliseconds timeout = 3000ms) {
    auto message = receive(timeout);
    if (!message || message->size() < 2) return message;
    message->erase(message->begin(), message->begin() + 2);
    return message;
  }

  /// Reads game messages until one starts with `letter` (any when 0) and passes `accept`.
  template <typename Accept>
  std::optional<Bytes> until(char letter, Accept accept,
                             std::chrono::milliseconds timeout = 5000ms) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      auto message = game(100ms);
      if (message && !message->empty() && (letter == 0 || message->front() == letter) &&
          accept(*message))
        return message;
      if (!message && closed_) return std::nullopt;
    }
    return std::nullopt;
  }

  [[nodiscard]] bool closed() const { return closed_; }

 private:
  asio::io_context io_;
  asio::ip::tcp::socket socket_;
  Bytes held_;
  bool closed_ = false;
};

/// What a test reads of a snake-add message.
struct AddedSnake {
  int id = 0;
  double x = 0, y = 0;
  std::string name;
};

/// Reads a snake add ("s" with more than 6 payload bytes) in the form of the protocol version.
inline std::optional<AddedSnake> readSnakeAdd(const Bytes& message, int version) {
  if (message.size() <= 7 || message.front() != 's') return std::nullopt;
  zembo::ByteReader reader(message);
  reader.skip(1);
  AddedSnake snake;
  snake.id = reader.u16();
  if (version >= 22) {
    reader.skip(1 + 1 + 1 + 1 + 3 + 1);
    snake.x = reader.u16();
    snake.y = reader.u16();
  } else {
    reader.skip(3 + 1 + 3 + 2 + 3 + 1);
    snake.x = reader.u24() / 5.0;
    snake.y = reader.u24() / 5.0;
  }
  snake.name = reader.text(reader.u8());
  if (!reader.ok()) return std::nullopt;
  return snake;
}

/// The new head (X, Y) of a point message for the own snake, in either form family.
inline std::optional<std::pair<double, double>> readOwnPoint(const Bytes& message, int version) {
  const bool compact = version >= 22;
  const std::size_t payload = message.size() - 1;
  const char letter = static_cast<char>(message.front());
  const bool own = compact ? (letter == '=' && payload == 5) || (letter == 'N' && payload == 8)
                           : (letter == '=' && payload == 6) || (letter == '+' && payload == 9);
  if (!own) return std::nullopt;
  zembo::ByteReader reader(message);
  reader.skip(compact ? 2 : 3);
  const double x = reader.u16();
  const double y = reader.u16();
  return std::pair{x, y};
}

/// The steering message toward `angle` radians, and boost, as a client of `version` sends them.
inline Bytes steering(double angle, int version) {
  const double share = angle / (2 * std::numbers::pi);
  if (version >= 22) return {static_cast<std::uint8_t>(zembo::toInt(251.99999 * share))};
  if (version >= 5) return {static_cast<std::uint8_t>(zembo::toInt(251 * share))};
  const auto value = static_cast<std::uint32_t>(zembo::toInt(16'777'215 * share));
  return {'e', static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value)};
}

inline Bytes boostOn(int version) { return version >= 5 ? Bytes{253} : Bytes{'m', 1}; }

}  // namespace standin_test
