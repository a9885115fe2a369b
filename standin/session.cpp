/*
 * Serves one client connection from its first bytes to its close. Incoming bytes are cut into
 * messages, and state_ decides which handler gets each: settings, challenge answer, login, then
 * play, or the twin state straight from the first message. While playing, step() turns the world's
 * events into messages, filtered by the sets of snakes, preys and sectors this client has been
 * told about. Outgoing messages gather in outgoing_ until flush() hands them to the socket, one
 * write at a time. The session has to be owned by a shared_ptr before start(), because the pending
 * reads and writes keep it alive.
 */
#include "standin/session.hpp"

#include <asio/write.hpp>

#include <algorithm>
#include <cmath>

#include "standin/game_server.hpp"
#include "zembo/byte_reader.hpp"
#include "zembo/to_int.hpp"

namespace standin {
namespace {

constexpr int kViewSectors = 4;   // Food is sent this many sectors around the view.
constexpr int kSectorTicks = 8;   // How often the food around the view is brought up to date.
constexpr int kScoreTicks = 125;  // Leaderboard, minimap and team scores: once a second.
constexpr int kLeaderboardPlaces = 10;
constexpr int kMinimapSize = 80;
// handleLogin drops a longer one.
constexpr std::size_t kLongestCustomSkin = 255;  // The snake add carries its length in one byte.
// In bytes, 8 MiB, measured in flush() on what waits behind the write in progress.
constexpr std::size_t kMostUnsent = 8 << 20;     // A client this far behind is let go.

// Packs a sector into one number that % 256 and / 256 take apart again: sector (3, 2) is 515. This
// holds for sx from 0 to 255.
int sectorKey(int sx, int sy) { return sy * 256 + sx; }

}  // namespace

Session::Session(GameServer& server, asio::ip::tcp::socket socket)
    : server_(server), socket_(std::move(socket)), last_sent_(std::chrono::steady_clock::now()) {
  // Small messages should leave at once instead of being held back to be joined. A failure costs
  // only delay, so it is ignored.
  asio::error_code ignored;
  socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
}

// Kept apart from the constructor, where shared_from_this() cannot work yet.
void Session::start() { read(); }

// One read is pending at a time: its handler starts the next.
void Session::read() {
  socket_.async_read_some(
      asio::buffer(incoming_),
      [self = shared_from_this()](const asio::error_code& error, std::size_t count) {
        // close() may have run, for example after a failed write, while this handler was already
        // on its way.
        if (self->closed_) return;
        if (error) {
          self->close();
          return;
        }
        self->deframer_.append(std::span(self->incoming_).first(count));
        // One read may bring several messages or just a piece of one; a piece waits in the
        // deframer for more bytes.
        while (auto body = self->deframer_.next()) {
          self->handle(*body);
          // A handler may have refused the client; messages behind the refused one are dropped.
          if (self->closed_) return;
        }
        if (self->deframer_.failed()) {
          self->close();
          return;
        }
        // Sends the replies that the handlers have gathered.
        self->flush();
        self->read();
      });
}

void Session::handle(const Bytes& body) {
  switch (state_) {
    case State::kSettings: handleSettings(body); break;
    case State::kAnswer:
      if (answers(challenge_, body)) state_ = State::kLogin;
      else close();
      break;
    case State::kLogin: handleLogin(body); break;
    case State::kPlaying: handlePlay(body); break;
    case State::kTwin: break;  // Keepalives; nothing else is expected.
  }
}

// Tells a twin connection from a player's own. A twin joins by naming a player the server has and
// then skips the challenge and login; anything else must be a settings block.
void Session::handleSettings(const Bytes& body) {
  zembo::ByteReader reader(body);
  // The size is checked first, so the flag byte and the two-byte id are both there to read.
  if (body.size() == 3 && reader.u8() == kTwinJoin) {
    if (!server_.hasPlayer(reader.u16())) {
      close();
      return;
    }
    state_ = State::kTwin;
    // Both directions change their header width together.
    deframer_.width = header_width_ = 2;
    return;
  }
  const auto settings = readSettings(body);
  if (!settings) {
    close();
    return;
  }
  asked_team_ = settings->team;
  // Kept for checking the answer when the next message arrives.
  challenge_ = makeChallenge(server_.random());
  sendBare(challenge_);
  state_ = State::kAnswer;
}

void Session::handleLogin(const Bytes& body) {
  auto login = readLogin(body, server_.config().login_block);
  if (!login) {
    close();
    return;
  }
  World& world = server_.world();
  const bool teams = world.config().teams;
  // Outside the team mode the team is 0 whatever was asked. In it, a request for team 2 gives 2,
  // and no request gives the smaller team.
  team_ = teams ? (asked_team_ != 0 ? asked_team_ : server_.smallerTeam()) : 0;
  // Skin 255 would tell clients to reuse an earlier description, so it stands for skin 0 here.
  const int skin = login->skin == 255 ? 0 : login->skin;
  // Too long a custom skin does not cost the player the login: the snake joins without it.
  if (login->custom_skin.size() > kLongestCustomSkin) login->custom_skin.clear();
  snake_id_ = world.addPlayer(login->name, skin, login->accessory, login->custom_skin, team_);
  state_ = State::kPlaying;

  const Encoder& encoder = server_.encoder();
  send(encoder.setup({.protocol_version = server_.config().protocol_version,
                      .server_id = server_.config().server_id,
                      .teams = teams,
                      .team = team_}));
  // Changed after the setup message was framed, so that message still has the old header and the
  // snakes sent by join() have the new one.
  deframer_.width = header_width_ = 2;
  join();
}

// Gives a new player the present world, which later events then change. Must follow addPlayer,
// since the player's own snake is looked up here.
void Session::join() {
  const World& world = server_.world();
  const Encoder& encoder = server_.encoder();
  const Snake* own = world.snake(snake_id_);
  view_x_ = own->x;
  view_y_ = own->y;
  // The first snake a client hears of after the setup message is its own.
  send(encoder.snakeAdd(*own));
  // Marking snakes as known here also makes tell() skip a later added event for the same snake.
  known_snakes_.insert(snake_id_);
  for (const auto& [id, snake] : world.snakes()) {
    if (id == snake_id_) continue;
    send(encoder.snakeAdd(snake));
    if (snake.kills > 0) send(encoder.kills(snake));
    known_snakes_.insert(id);
  }
  for (const auto& [id, prey] : world.preys()) {
    send(encoder.preyAdd(prey));
    known_preys_.insert(id);
  }
  // No sector has been sent yet, so this sends the food all around the starting view.
  updateSectors();
}

// Input acts on the world directly; its effects come back as events through step(). An unknown
// message is ignored and the connection stays open.
void Session::handlePlay(const Bytes& body) {
  const ClientInput input = readClientInput(dialectFor(server_.config().protocol_version), body);
  switch (input.kind) {
    case ClientInput::Kind::kPing: send(server_.encoder().pingReply()); break;
    case ClientInput::Kind::kSteer: server_.world().steer(snake_id_, input.angle); break;
    case ClientInput::Kind::kBoost: server_.world().boost(snake_id_, input.boost); break;
    case ClientInput::Kind::kNone: break;
  }
}

void Session::step(const std::vector<Event>& events, int tick) {
  if (closed_ || state_ != State::kPlaying) return;
  std::set<int> moved;  // One motion message per snake and tick is enough.
  for (const Event& event : events) {
    // Motion messages are built from the snake's present state, so a second one in the same step
    // would repeat the first.
    if (event.kind == Event::Kind::kMotion && !moved.insert(event.snake).second) continue;
    tell(event);
  }
  // When the snake is gone the view stays at its last place, and the client goes on receiving what
  // happens there.
  if (const Snake* own = server_.world().snake(snake_id_)) {
    view_x_ = own->x;
    view_y_ = own->y;
  }
  // Comes after the events: a sector newly sent already holds the food just added, and the events
  // would then send that food again.
  if (tick % kSectorTicks == 0) updateSectors();
  if (tick % kScoreTicks == 0) {
    sendLeaderboard();
    sendMinimap();
    if (server_.world().config().teams) {
      const auto [team1, team2] = server_.world().teamScores();
      send(server_.encoder().teamScores(team1, team2));
    }
  }
  flush();
}

// Passes one event on if the client can make sense of it. The first switch handles kinds with
// conditions of their own; the second, kinds that need a snake that still exists and that the
// client knows.
void Session::tell(const Event& event) {
  const World& world = server_.world();
  const Encoder& encoder = server_.encoder();
  const Snake* snake = world.snake(event.snake);
  const bool own = event.snake == snake_id_;
  const bool known = known_snakes_.contains(event.snake);
  const auto food_seen = [&] { return sectors_.contains(sectorKey(event.food.sx, event.food.sy)); };
  using Kind = Event::Kind;
  switch (event.kind) {
    case Kind::kSnakeAdded:
      // A snake added and gone within one batch of events is no longer in the world. It is never
      // announced, and its gone event is then skipped as unknown.
      if (snake == nullptr || known) return;
      send(encoder.snakeAdd(*snake));
      known_snakes_.insert(event.snake);
      return;
    case Kind::kSnakeGone:
      if (!known) return;
      known_snakes_.erase(event.snake);
      send(encoder.snakeRemove(event.snake, event.died));
      if (own) send(encoder.death());
      return;
    case Kind::kFoodAdded:
      // Food elsewhere is left out; it comes with its whole sector once that is in view.
      if (food_seen()) send(encoder.food(event.food, event.fast));
      return;
    case Kind::kFoodEaten:
      if (food_seen()) send(encoder.foodEaten(event.food, event.other));
      return;
    case Kind::kPreyAdded: {
      const auto prey = world.preys().find(event.prey);
      if (prey == world.preys().end() || known_preys_.contains(event.prey)) return;
      send(encoder.preyAdd(prey->second));
      known_preys_.insert(event.prey);
      return;
    }
    case Kind::kPreyMoved: {
      const auto prey = world.preys().find(event.prey);
      if (prey != world.preys().end() && known_preys_.contains(event.prey))
        send(encoder.preyUpdate(prey->second));
      return;
    }
    case Kind::kPreyEaten:
      // The erase both tests and forgets, so a prey the client never heard of brings no message.
      if (known_preys_.erase(event.prey) > 0) send(encoder.preyEaten(event.prey, event.other));
      return;
    default: break;
  }
  if (snake == nullptr || !known) return;
  switch (event.kind) {
    case Kind::kMotion: send(encoder.motion(*snake, own)); break;
    case Kind::kPoint: send(encoder.point(*snake, own, event.grew)); break;
    case Kind::kFullness: send(encoder.fullness(*snake)); break;
    case Kind::kTailLost: send(encoder.tailLost(*snake)); break;
    case Kind::kKills: send(encoder.kills(*snake)); break;
    default: break;
  }
}

// Brings the client's sectors in line with the view: a square of up to 9 × 9, cut off at the
// world's edge. A view in column 10 wants columns 6 to 14, one in column 1 wants 0 to 5.
void Session::updateSectors() {
  const World& world = server_.world();
  const double ss = world.config().sector_size;
  const int cx = zembo::toInt(view_x_ / ss), cy = zembo::toInt(view_y_ / ss);
  std::set<int> wanted;
  for (int sy = std::max(0, cy - kViewSectors);
       sy <= std::min(world.sectorsPerSide() - 1, cy + kViewSectors); ++sy)
    for (int sx = std::max(0, cx - kViewSectors);
         sx <= std::min(world.sectorsPerSide() - 1, cx + kViewSectors); ++sx)
      wanted.insert(sectorKey(sx, sy));
  for (auto it = sectors_.begin(); it != sectors_.end();) {
    if (wanted.contains(*it)) {
      ++it;
      continue;
    }
    // Forgetting the sector also stops its food events in tell(); if it comes back into view, it
    // is sent whole again.
    send(server_.encoder().sectorClear(*it % 256, *it / 256));
    it = sectors_.erase(it);
  }
  for (const int key : wanted) {
    // Already sent: its changes arrive as events.
    if (!sectors_.insert(key).second) continue;
    const auto& foods = world.foodsOf(key % 256, key / 256);
    // An empty sector needs no message but is in the set by now, so food that appears there later
    // is reported.
    if (!foods.empty()) send(server_.encoder().sectorFood(key % 256, key / 256, foods));
  }
}

void Session::sendLeaderboard() {
  const World& world = server_.world();
  std::vector<const Snake*> ranked;
  for (const auto& [id, snake] : world.snakes()) ranked.push_back(&snake);
  // Ranked by sct() plus fam, largest first; equal snakes keep the order in which the world lists
  // them.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Snake* a, const Snake* b) {
    return a->sct() + a->fam > b->sct() + b->fam;
  });
  // Stays 0 when the player's snake is no longer in the world.
  int own_rank = 0;
  for (std::size_t i = 0; i < ranked.size(); ++i)
    if (ranked[i]->id == snake_id_) own_rank = static_cast<int>(i) + 1;
  const std::size_t listed = std::min<std::size_t>(ranked.size(), kLeaderboardPlaces);
  // Rank 7 gives place 7; rank 12 gives place 0 but is still sent as the rank.
  const int own_place = own_rank <= kLeaderboardPlaces ? own_rank : 0;
  send(server_.encoder().leaderboard(own_place, own_rank, static_cast<int>(ranked.size()),
                                     std::span(ranked).first(listed)));
}

void Session::sendMinimap() {
  const World& world = server_.world();
  const bool teams = world.config().teams;
  // Outside the two-team mode every snake goes on team 1's picture, the whole minimap.
  std::vector<bool> team1(kMinimapSize * kMinimapSize, false), team2(team1.size(), false);
  // World units per cell: a radius of 20000 gives 500. A point at the far edge, 40000, falls on
  // cell 80 and is left out by the check below.
  const double cell = 2.0 * world.config().radius / kMinimapSize;
  for (const auto& [id, snake] : world.snakes()) {
    std::vector<bool>& cells = teams && snake.team == 2 ? team2 : team1;
    for (const Point& point : snake.pts) {
      const int x = zembo::toInt(point.x / cell), y = zembo::toInt(point.y / cell);
      if (x >= 0 && y >= 0 && x < kMinimapSize && y < kMinimapSize)
        cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(kMinimapSize) +
              static_cast<std::size_t>(x)] = true;
    }
  }
  send(teams ? server_.encoder().teamMinimap(kMinimapSize, team1, team2)
             : server_.encoder().minimap(kMinimapSize, team1));
}

// Puts the milliseconds since the previous such message in front and frames the result into
// outgoing_; nothing leaves before flush(). The gap has two bytes, so a pause of 70 seconds is
// sent as 65535.
void Session::send(const Bytes& body) {
  const auto now = std::chrono::steady_clock::now();
  const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(now - last_sent_).count();
  last_sent_ = now;
  Builder gapped;
  gapped.u16(static_cast<std::uint32_t>(std::clamp<long long>(gap, 0, 65535))).bytes(body);
  frame(outgoing_, gapped.body(), header_width_);
}

// For the challenge, which goes out without a time gap and leaves last_sent_ alone.
void Session::sendBare(const Bytes& body) { frame(outgoing_, body, header_width_); }

void Session::flush() {
  if (closed_ || outgoing_.empty()) return;
  // Tested before the check for a running write, because a client that has stopped reading is one
  // whose write never ends.
  if (outgoing_.size() > kMostUnsent) {
    close();
    return;
  }
  // Two writes at once could mix their bytes. The running one calls flush() again when it ends.
  if (!writing_.empty()) return;
  // The buffer must stay untouched until the write ends, so new messages gather in the other
  // string.
  writing_.swap(outgoing_);
  asio::async_write(socket_, asio::buffer(writing_),
                    [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                      self->writing_.clear();
                      if (error) self->close();
                      else self->flush();
                    });
}

// May be called from several places, so a second call does nothing. Closing the socket ends the
// pending read and write with an error, and their handlers then let go of the session. Messages
// not yet written are lost.
void Session::close() {
  if (closed_) return;
  closed_ = true;
  asio::error_code ignored;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
}

}  // namespace standin
