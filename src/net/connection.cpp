/*
 * Drives a game connection from the play request to its end. Each frame stepDriver starts, retries
 * or abandons attempts, and connect replaces the sockets and wires their callbacks. When the game
 * socket opens, connected builds the login but holds it in dsba; received answers the challenge,
 * sends that login, and passes later messages to the queue. Decoded messages can in turn open the
 * twin socket, whose data enters the same queue under number 2. Sends during play depend on the
 * decoder's protocol version, and socket callbacks that change state first check that their socket
 * is still the current one.
 */
#include "net/connection.hpp"

#include <fmt/format.h>

#include <cmath>

#include "core/words.hpp"
#include "net/handshake.hpp"
#include "zembo/to_int.hpp"

namespace net {
namespace {

constexpr double kAttemptTimeoutMs = 3333;
constexpr double kGiveUpMs = 14'000;
constexpr double kGiveUpWaitingForListMs = 6000;
constexpr double kPingEveryMs = 300;
constexpr double kTwinKeepaliveMs = 2000;
constexpr double kSilenceMs = 11'000;
constexpr double kSteerEveryMs = 33;
constexpr double kBoostEveryMs = 50;
constexpr std::int32_t kChallengeBytes = 4;
constexpr std::int32_t kLongestGameMessage = 65'535;
constexpr int kGameHeaderBytes = 2;
constexpr int kRandomSkins = 9;
constexpr int kNoAccessory = 255;
constexpr int kJoystickMode = 3;
constexpr std::uint8_t kTwinJoin = 3;
constexpr std::uint8_t kTwinKeepalive = 112;
constexpr std::uint8_t kBoostOn = 253;
constexpr std::uint8_t kBoostOff = 254;
constexpr std::uint8_t kOldSteer = 'e';
constexpr std::uint8_t kOldBoost = 'm';
// From this version on, steering and boost are single bytes with no leading type letter, so the
// value alone tells them apart.
constexpr int kOneByteVersion = 5;
constexpr int kNewVersion = 22;

}  // namespace

Connection::Connection(const Links& links)
    : queue({links.decoder, links.clock, links.state, links.trace}), links_(links) {
  queue.on_decoded = [this](const Decoded& decoded) {
    // The game socket gets this setting only once the setup message is decoded, so the handshake
    // runs with the socket's initial value.
    if (decoded.setup && ws) ws->hbc = kGameHeaderBytes;
    if (decoded.own_added && links_.options.allow_twins) cws2();
  };
}

void Connection::stepDriver() {
  core::GameState& s = links_.state;
  const double now = links_.frame_clock.ctm;
  if (s.want_play && !s.deathPending()) connect();
  // The socket opening does not clear connecting, so this limit covers the handshake as well as
  // the opening.
  if (s.connecting && now - start_connect_mtm > kAttemptTimeoutMs) {
    ServerPtr bso = links_.server_list.bso;
    if (bso && !bso->tainted) {
      // A server already tainted keeps its first tainted_mtm; a repeated failure does not renew
      // the time.
      bso->tainted = true;
      bso->tainted_mtm = now;
    }
    // The total is looked at only when an attempt times out. With a settled list, attempts expire
    // near 3.3, 6.7, 10 and 13.3 s, all under 14 s, so a fifth starts and the request ends near
    // 16.7 s.
    if (now - s.want_play_start_mtm > kGiveUpMs) {
      giveUp();
    } else {
      connect();
    }
  } else if (!s.connecting && s.want_play && links_.server_list.waiting_for_sos &&
             now - s.want_play_start_mtm > kGiveUpWaitingForListMs) {
    // No attempt is running here, so the wait is measured from the request itself and has its own,
    // shorter limit.
    giveUp();
  }
}

void Connection::giveUp() {
  links_.lifecycle.resetGame();
  closeSockets();
  links_.state.connecting = false;
  links_.state.want_play = false;
  on_give_up();
}

void Connection::connect() {
  const double now = links_.clock.now();
  ServerList& list = links_.server_list;
  // Returning before any state changes keeps want_play or connecting set, so stepDriver calls
  // again in the next frame.
  if (!list.settled()) return;
  links_.lifecycle.resetGame();
  core::GameState& s = links_.state;
  s.want_play = false;
  s.connecting = true;
  start_connect_mtm = now;
  closeSockets();
  ws = zembo::Mode4Socket::create(links_.sockets, links_.trace);
  ws->pending = true;
  ws->receive_limit = kLongestGameMessage;
  links_.decoder.declareAllTypes();
  queue.rpc1 = 0;
  wtfk = false;
  // A login left from an attempt that never reached the challenge must not go out on the new
  // socket.
  dsba.reset();
  // The handlers hold a plain pointer used for comparison. Capturing the shared pointer would make
  // the socket own itself through its own callbacks.
  zembo::Mode4Socket* socket = ws.get();
  ws->onConnect = [this, socket] { connected(socket); };
  ws->receive = [this](const std::vector<std::uint8_t>& buffer, std::int32_t length) {
    received(buffer, length);
  };
  ws->onError = [this](const std::string& error) { links_.trace.write("what? " + error); };
  ws->onClose = [this, socket] {
    if (ws.get() != socket || !links_.state.connected) return;
    links_.state.connected = false;
    links_.trace.write(fmt::format("disconnected from onClose... {}", links_.state.dead_mtm));
    links_.lifecycle.endMultiplayer(false);
  };
  ServerPtr bso = list.choose(want_team);
  links_.trace.write("bso: " + describeServer(bso));
  if (!bso) {
    links_.trace.write(fmt::format("bso was null? {}", list.sos.size()));
    s.connecting = false;
    s.want_play = false;
    on_give_up();
    return;
  }
  links_.trace.write(
      fmt::format("connection to {} on port {} (cluster {})", bso->ip, bso->po, bso->clu));
  ws->connect(bso->ip, bso->po);
}

void Connection::connected(zembo::Mode4Socket* socket) {
  if (ws.get() != socket) return;
  const LoginInput input = login_input();
  dsba = login(input);
  if (want_team == 1 || want_team == 2) {
    send(teamBlock(want_team));
    // Cleared only after the block is handed over, so the team wish survives attempts that never
    // open and still reaches list.choose on a retry.
    want_team = 0;
  } else {
    SettingsBlockValues values;
    values.platform = links_.flags.is_android ? 2 : links_.flags.isIos() ? 1 : 0;
    values.prefs = input.prefs;
    values.bgn = input.bgn;
    send(settingsBlock(values));
  }
  // From here the next message of at least kChallengeBytes is taken as the challenge and does not
  // reach the queue.
  wtfk = true;
  on_show_game();
}

std::vector<std::uint8_t> Connection::login(const LoginInput& input) {
  core::Settings& settings = links_.settings;
  const double now = links_.clock.now();
  const core::PlayerNick nick = core::playerNick(input.nick_txs, links_.flags.is_android);
  if (nick.hidden_skin_code) settings.setSo("snakercv", std::string("42"), now);
  if (nick.hides_leaderboard) on_hide_leaderboard();
  links_.decoder.state.my_nick = nick.my_nick;
  LoginValues values;
  values.nick = utf16(nick.my_nick);
  const std::optional<int> skin = settings.skinNumber();
  values.skin = skin ? *skin : links_.random.below(kRandomSkins);
  if (settings.isSet("want_custom_skin")) {
    if (auto custom = settings.bytes("custom_skin2")) values.custom = std::move(*custom);
  }
  const std::optional<int> accessory = settings.cosmeticNumber();
  // A missing or negative accessory number is sent as 255; zero is a real choice and passes
  // through.
  values.accessory = accessory && *accessory >= 0 ? *accessory : kNoAccessory;
  return loginMessage(values, links_.service);
}

void Connection::received(const std::vector<std::uint8_t>& buffer, std::int32_t length) {
  // Only the first length bytes belong to this message, whatever the size of the buffer.
  const auto message =
      std::span<const std::uint8_t>(buffer).first(static_cast<std::size_t>(length));
  if (wtfk && length >= kChallengeBytes) {
    const auto answer = challengeAnswer(message, links_.random);
    ws->sendBytes(answer);
    // The login must follow the challenge answer; dropping it afterwards ensures it is sent once
    // per opening.
    if (dsba) ws->sendBytes(*dsba);
    dsba.reset();
    wtfk = false;
    return;
  }
  queue.newPtp(1, message);
}

void Connection::send(std::vector<std::uint8_t> bytes) {
  if (ws) ws->sendBytes(bytes);
}

void Connection::poll() {
  if (!links_.state.connected) return;
  if (ws) ws->forceCheckData();
  if (ws2) ws2->forceCheckData();
}

void Connection::stepPing() {
  core::GameState& s = links_.state;
  if (!s.connected || s.choosing_skin) return;
  core::FrameClock& clock = links_.frame_clock;
  const double now = clock.ctm;
  const int version = links_.decoder.state.protocol_version;
  if (!clock.wfpr && now - clock.last_ping_mtm > kPingEveryMs) {
    clock.last_ping_mtm = now;
    // Allows one unanswered ping at a time: no other is sent until wfpr is cleared, however long
    // that takes.
    clock.wfpr = true;
    // The ping byte lies just above the steering values: the scaled heading stays below 252 from
    // version 22 and below 251 for versions 5 to 21. Widening the steering range would make the
    // two collide.
    const std::uint8_t ping = version >= kNewVersion ? 252 : version >= kOneByteVersion ? 251 : 112;
    send({ping});
  }
  if (ws2 && ws2_ready && now - last_twin_keepalive_ping_mtm > kTwinKeepaliveMs) {
    last_twin_keepalive_ping_mtm = now;
    const std::uint8_t keepalive = kTwinKeepalive;
    ws2->sendBytes({&keepalive, 1});
  }
  if (now - queue.last_data_received_mtm > kSilenceMs) {
    links_.trace.write(
        fmt::format("ending multiplayer due to no data for 11 seconds... {}", s.dead_mtm));
    links_.lifecycle.endMultiplayer(false);
  }
}

void Connection::sendSteering(const core::Steering& steering) {
  core::World& world = links_.world;
  if (!world.snake || !ws) return;
  const double now = links_.frame_clock.ctm;
  const int version = links_.decoder.state.protocol_version;
  // A steering point never set compares as changed in every frame.
  if (!steering.fings_xx || !steering.fings_yy || steering.fings_xx != fings_lxx ||
      steering.fings_yy != fings_lyy) {
    // Stays set while the send interval runs, so a change made too early is not lost but goes out
    // later with the newest twang.
    want_e = true;
  }
  if (steering.playing_as_control_mode == kJoystickMode) on_joystick(steering.twang);
  if (want_e && now - last_e_mtm > kSteerEveryMs) {
    want_e = false;
    last_e_mtm = now;
    fings_lxx = steering.fings_xx;
    fings_lyy = steering.fings_yy;
    world.snake->eang = steering.twang;
    double theta = std::fmod(steering.twang, core::Tables::pi2);
    // fmod keeps the sign of its input, so a heading of minus a quarter turn is lifted to three
    // quarters.
    if (theta < 0) theta += core::Tables::pi2;
    if (!(theta < core::Tables::pi2)) theta = 0;  // A remainder that rounds up to a turn, or NaN.
    const double turn = theta / core::Tables::pi2;
    // Example for 0.75 of a turn: 251 * 0.75 = 188.25 is sent as 188 in versions 5 to 21; below 5,
    // 16'777'215 * 0.75 gives 12'582'911, sent as bytes 191, 255, 255 after the type letter.
    const double sang = version >= kNewVersion       ? zembo::toInt(251.99999 * turn)
                        : version >= kOneByteVersion ? zembo::toInt(251 * turn)
                                                     : zembo::toInt(16'777'215 * turn);
    // Small turns that land on the same quantised value send nothing, though eang has already
    // taken the exact heading.
    if (sang != lsang) {
      lsang = sang;
      const int value = static_cast<int>(sang);
      if (version >= kOneByteVersion) {
        send({static_cast<std::uint8_t>(value)});
      } else {
        send({kOldSteer, static_cast<std::uint8_t>(value >> 16),
              static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
      }
    }
  }
  // Compares with the state last sent, so boost pressed and released again within the interval
  // sends nothing.
  if (snake_md != world.snake_wmd && now - last_accel_mtm > kBoostEveryMs) {
    snake_md = world.snake_wmd;
    last_accel_mtm = now;
    if (version >= kOneByteVersion) {
      send({snake_md ? kBoostOn : kBoostOff});
    } else {
      send({kOldBoost, static_cast<std::uint8_t>(snake_md ? 1 : 0)});
    }
  }
}

void Connection::flush() {
  if (ws && ws->hpd) ws->sendAndFlush();
  if (ws2 && ws2->hpd) ws2->sendAndFlush();
}

void Connection::cws2() {
  if (!ws) return;
  ws2 = zembo::Mode4Socket::create(links_.sockets, links_.trace);
  ws2->pending = true;
  ws2->receive_limit = kLongestGameMessage;
  ws2_ready = false;
  zembo::Mode4Socket* twin = ws2.get();
  ws2->receive = [this](const std::vector<std::uint8_t>& buffer, std::int32_t length) {
    queue.newPtp(2, std::span<const std::uint8_t>(buffer).first(static_cast<std::size_t>(length)));
  };
  auto drop = [this, twin] {
    // Losing the twin only drops the twin; the game socket and the connected state are untouched.
    // A late callback of a replaced twin is ignored.
    if (ws2.get() != twin) return;
    ws2_ready = false;
    ws2.reset();
  };
  ws2->onError = [drop](const std::string&) { drop(); };
  ws2->onClose = drop;
  ws2->onConnect = [this, twin] {
    if (ws2.get() != twin) return;
    // The own snake may be gone by the time the socket opens, and the join message needs its id.
    if (!links_.world.snake) {
      twin->close();
      return;
    }
    // The id travels as 16 bits, high byte first: 513 gives the message 3, 2, 1.
    const auto id = static_cast<std::uint16_t>(links_.world.snake->id);
    const std::uint8_t join[] = {kTwinJoin, static_cast<std::uint8_t>(id >> 8),
                                 static_cast<std::uint8_t>(id)};
    twin->sendBytes(join);
    // Set after the join is handed over, so the join itself is sent under the earlier setting.
    twin->hbc = kGameHeaderBytes;
    ws2_ready = true;
  };
  links_.trace.write(fmt::format("twin connection to {} on port {}", ws->ip, ws->port));
  ws2->connect(ws->ip, ws->port);
}

void Connection::closeSockets() {
  // Moving the pointer out first leaves the member null during close, so the close handler's
  // identity check fails and a deliberate close is not treated as a lost connection.
  if (auto twin = std::move(ws2)) twin->close();
  ws2_ready = false;
  if (auto game = std::move(ws)) game->close();
  queue.process_packets_later = false;
}

void Connection::resetTail() {
  // The next game starts from "not boosting", so its first boost counts as a change and is sent.
  snake_md = false;
  queue.reset(links_.clock.now());
  links_.decoder.reset();
}

}  // namespace net
