#pragma once

#include <asio/ip/tcp.hpp>

#include <array>
#include <chrono>
#include <memory>
#include <set>
#include <vector>

#include "standin/protocol.hpp"
#include "standin/wire.hpp"

namespace standin {

class GameServer;

/// One client's connection to a game server: the handshake, then the player's messages in and
/// the world's changes out. A twin connection joins a player's game and is only kept alive.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(GameServer& server, asio::ip::tcp::socket socket);

  void start();
  /// Tells the player what happened in the world in this tick, then writes everything queued.
  void step(const std::vector<Event>& events, int tick);
  /// Ends the connection; the server drops the session at its next step.
  void close();

  [[nodiscard]] bool closed() const { return closed_; }
  [[nodiscard]] int snakeId() const { return snake_id_; }
  [[nodiscard]] int team() const { return team_; }
  [[nodiscard]] bool playing() const { return state_ == State::kPlaying; }

 private:
  enum class State { kSettings, kAnswer, kLogin, kPlaying, kTwin };

  void read();
  void handle(const Bytes& body);
  void handleSettings(const Bytes& body);
  void handleLogin(const Bytes& body);
  void handlePlay(const Bytes& body);
  void join();
  /// Queues one server message: the time gap, then the body.
  void send(const Bytes& body);
  /// Queues one message with no time gap (the challenge).
  void sendBare(const Bytes& body);
  void flush();
  void tell(const Event& event);
  void updateSectors();
  void sendLeaderboard();
  void sendMinimap();

  GameServer& server_;
  asio::ip::tcp::socket socket_;
  std::array<std::uint8_t, 4096> incoming_{};
  Deframer deframer_;
  State state_ = State::kSettings;
  int header_width_ = 4;  ///< Width of the headers this side sends.
  Bytes challenge_;
  int asked_team_ = 0;
  int team_ = 0;
  int snake_id_ = -1;
  double view_x_ = 0, view_y_ = 0;  ///< Where the player looks: the own head, or where it died.
  std::set<int> sectors_;           ///< Sectors whose food the player has been sent.
  std::set<int> known_snakes_;      ///< Snakes the player has been told of.
  std::set<int> known_preys_;       ///< Preys the player has been told of.
  Bytes outgoing_;
  Bytes writing_;
  bool closed_ = false;
  std::chrono::steady_clock::time_point last_sent_;
};

}  // namespace standin
