#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/build.hpp"
#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/lifecycle.hpp"
#include "core/offline_game.hpp"
#include "core/preferences.hpp"
#include "core/settings.hpp"
#include "core/world.hpp"
#include "net/decoder.hpp"
#include "net/inbound_queue.hpp"
#include "net/remote_files.hpp"
#include "net/server_list.hpp"
#include "net/service.hpp"
#include "platform/clock.hpp"
#include "platform/socket.hpp"
#include "platform/trace.hpp"
#include "zembo/mode4.hpp"
#include "zembo/random.hpp"

namespace net {

/// What the login and the settings block need from the menus when the connection opens.
struct LoginInput {
  std::string nick_txs;     ///< The nickname box's text.
  core::Preferences prefs;  ///< The player's switches as they stand.
  std::string bgn;          ///< The background's name.
};

/// The connection to a game server: the connection driver with its retries and giving up, the
/// handshake, the twin connection, and the messages sent during play. Its frame steps: poll
/// (step 2), stepPing (pings, twin keepalive, silence), stepDriver (the connection driver),
/// sendSteering (steering and boost, online) and flush (last).
class Connection {
 public:
  struct Links {
    platform::Sockets& sockets;
    const platform::Clock& clock;
    platform::Trace& trace;
    zembo::Random& random;
    core::GameState& state;
    core::Lifecycle& lifecycle;
    core::FrameClock& frame_clock;
    core::Settings& settings;
    core::World& world;
    const core::BuildFlags& flags;
    const ServiceSettings& service;
    const Options& options;
    ServerList& server_list;
    Decoder& decoder;
  };
  explicit Connection(const Links& links);

  /// The connection driver: connects while a request stands, retries, gives up.
  void stepDriver();
  /// Starts one attempt, or returns at once while the server list has not settled.
  void connect();
  /// Step 2: delivers what the sockets already hold, while connected.
  void poll();
  /// Pings, the twin keepalive and the silence timeout; while connected, not on the skin screen.
  void stepPing();
  /// Steering and boost of the own snake, online.
  void sendSteering(const core::Steering& steering);
  /// The last step of a frame: one write per socket of what the frame sent.
  void flush();
  /// cws2: opens the twin connection to the game socket's server.
  void cws2();
  /// Reset step 1: closes and drops the twin and the game socket; the queue handles at once.
  void closeSockets();
  /// Reset steps 8 to 10: the sent boost state, the arrival clocks and the queue, and the
  /// decoder's lists, leaderboard, minimap and team scores.
  void resetTail();

  InboundQueue queue;
  std::shared_ptr<zembo::Mode4Socket> ws;         ///< The game socket.
  std::shared_ptr<zembo::Mode4Socket> ws2;        ///< The twin socket.
  bool ws2_ready = false;                         ///< The twin joined and keeps alive.
  int want_team = 0;                              ///< Team asked for: 0 none, 1 or 2.
  double start_connect_mtm = 0;                   ///< Start of the current attempt, ms.
  bool wtfk = false;                              ///< The challenge is awaited.
  std::optional<std::vector<std::uint8_t>> dsba;  ///< The login, sent after the answer.
  double last_twin_keepalive_ping_mtm = 0;        ///< ms.
  double last_e_mtm = 0;                          ///< Last steering step, ms.
  bool want_e = false;                            ///< The steering point moved.
  double lsang = -12345;                          ///< Last quantised heading sent.
  bool snake_md = false;                          ///< Boost state last sent.
  double last_accel_mtm = 0;                      ///< Last boost message, ms.
  std::optional<double> fings_lxx, fings_lyy;     ///< Steering point at the last steering step.

  /// The menus' values for the login, asked for when the connection opens.
  std::function<LoginInput()> login_input = [] { return LoginInput{}; };
  /// showGame: the connection opened and the game view starts to blend in.
  std::function<void()> on_show_game = [] {};
  /// The request ended without a game: hide the connect spinner, enableMainMenu.
  std::function<void()> on_give_up = [] {};
  /// The hidden nickname that hides the leaderboard was sent.
  std::function<void()> on_hide_leaderboard = [] {};
  /// Joystick mode: the knob follows twang.
  std::function<void(double twang)> on_joystick = [](double) {};

 private:
  void giveUp();
  void connected(zembo::Mode4Socket* socket);
  void received(const std::vector<std::uint8_t>& buffer, std::int32_t length);
  [[nodiscard]] std::vector<std::uint8_t> login(const LoginInput& input);
  void send(std::vector<std::uint8_t> bytes);

  Links links_;
};

}  // namespace net
