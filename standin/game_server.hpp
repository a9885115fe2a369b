#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "standin/protocol.hpp"
#include "standin/world.hpp"

namespace standin {

struct GameServerConfig {
  std::string address = "127.0.0.1";
  int port = 0;  ///< 0: any free port.
  int server_id = 1;
  int protocol_version = 22;
  std::array<std::uint8_t, 20> login_block{};
  WorldConfig world;
};

class Session;

/// One game server: a world and the players connected to it, on one TCP port. It runs on the
/// thread that runs its io_context.
class GameServer {
 public:
  /// Binds the port at once; throws std::runtime_error when it cannot.
  GameServer(asio::io_context& io, const GameServerConfig& config);
  ~GameServer() = default;
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  [[nodiscard]] int port() const { return port_; }
  [[nodiscard]] const GameServerConfig& config() const { return config_; }
  [[nodiscard]] World& world() { return world_; }
  [[nodiscard]] const Encoder& encoder() const { return encoder_; }
  [[nodiscard]] std::mt19937_64& random() { return random_; }
  /// Whether a connected player's live snake has this id; a twin may join only such a game.
  [[nodiscard]] bool hasPlayer(int snake_id) const;
  /// The team with fewer snakes, for a player who asked for none.
  [[nodiscard]] int smallerTeam() const;

 private:
  void accept();
  void scheduleTick();
  void step();

  GameServerConfig config_;
  asio::ip::tcp::acceptor acceptor_;
  asio::steady_timer timer_;
  std::chrono::steady_clock::time_point next_tick_;
  int port_ = 0;
  World world_;
  Encoder encoder_;
  std::mt19937_64 random_;
  std::vector<std::shared_ptr<Session>> sessions_;
  int ticks_ = 0;
};

}  // namespace standin
