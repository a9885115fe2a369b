/*
 * Accepts players on one TCP port and steps a world with them at a fixed rate, all through
 * handlers on the io_context. Two chains keep themselves going: accept starts the next accept, and
 * scheduleTick waits, calls step and schedules again. They meet in sessions_, which accept fills
 * and step walks and prunes; there is no lock, so one thread must run the handlers.
 */
#include "standin/game_server.hpp"

#include <stdexcept>

#include "standin/session.hpp"

namespace standin {
namespace {

constexpr auto kTick = std::chrono::milliseconds(8);
constexpr auto kLongestLag = std::chrono::milliseconds(200);  // Past this the clock is let go.

}  // namespace

GameServer::GameServer(asio::io_context& io, const GameServerConfig& config)
    : config_(config),
      acceptor_(io),
      timer_(io),
      world_(config.world),
      encoder_(config.protocol_version, world_),
      random_(config.world.seed * 7919 + static_cast<std::uint64_t>(config.server_id)) {
  asio::error_code error;
  const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(config.address, error),
                                         static_cast<std::uint16_t>(config.port));
  // A step runs only if those before it succeeded, so error keeps the first failure for the
  // message below.
  if (!error) acceptor_.open(endpoint.protocol(), error);
  if (!error) acceptor_.set_option(asio::socket_base::reuse_address(true), error);
  if (!error) acceptor_.bind(endpoint, error);
  if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
  if (error) {
    throw std::runtime_error("game server " + config.address + ":" + std::to_string(config.port) +
                             ": " + error.message());
  }
  port_ = acceptor_.local_endpoint().port();
  accept();
  next_tick_ = std::chrono::steady_clock::now();
  scheduleTick();
}

bool GameServer::hasPlayer(int snake_id) const {
  for (const auto& session : sessions_) {
    if (!session->closed() && session->playing() && session->snakeId() == snake_id &&
        world_.snake(snake_id) != nullptr) {
      return true;
    }
  }
  return false;
}

int GameServer::smallerTeam() const {
  const auto [team1, team2] = world_.teamScores();
  int count1 = 0, count2 = 0;
  for (const auto& [id, snake] : world_.snakes()) {
    count1 += snake.team == 1 ? 1 : 0;
    count2 += snake.team == 2 ? 1 : 0;
  }
  // Snake counts decide first; equal counts fall to the lower score, and equal scores to team 1.
  if (count1 != count2) return count1 < count2 ? 1 : 2;
  return team1 <= team2 ? 1 : 2;
}

void GameServer::accept() {
  acceptor_.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
    // The error is tested first, so a cancelled accept returns without touching acceptor_. Other
    // errors lead on to the next accept, so one failed connection does not stop the listening.
    if (error == asio::error::operation_aborted || !acceptor_.is_open()) return;
    if (!error) {
      auto session = std::make_shared<Session>(*this, std::move(socket));
      sessions_.push_back(session);
      session->start();
    }
    accept();
  });
}

void GameServer::scheduleTick() {
  // The deadline moves on from the previous deadline, not from now, so short delays are made up:
  // 50 ms late, about six ticks run back to back. More than 200 ms late, it restarts at now and
  // the missed ticks are dropped.
  next_tick_ += kTick;
  const auto now = std::chrono::steady_clock::now();
  if (now - next_tick_ > kLongestLag) next_tick_ = now;
  timer_.expires_at(next_tick_);
  timer_.async_wait([this](const asio::error_code& error) {
    if (error) return;
    step();
    scheduleTick();
  });
}

void GameServer::step() {
  world_.tick();
  const std::vector<Event> events = world_.takeEvents();
  ++ticks_;
  // The events are taken once and shared by all sessions. Closed sessions are erased after this
  // loop, not inside it, so its iterators stay valid.
  for (const auto& session : sessions_) session->step(events, ticks_);
  // A player who left takes the snake along; the others hear of it in the next tick.
  std::erase_if(sessions_, [this](const std::shared_ptr<Session>& session) {
    if (!session->closed()) return false;
    if (session->playing() && session->snakeId() >= 0) world_.removeSnake(session->snakeId());
    return true;
  });
}

}  // namespace standin
