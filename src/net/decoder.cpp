/*
 * Decodes one server message at a time: the first byte names the type, or the previous type is
 * repeated, and the payload is offered to the motion, snake, food and score families in turn until
 * one accepts it. The families work on one shared `state`. Type 'a' is handled here: it fills the
 * world and rewrites `rfb`, the table by which later messages are read.
 */
#include "net/decoder.hpp"

#include <fmt/format.h>

#include "net/setup_message.hpp"

namespace net {
namespace {

constexpr int kFirstBitmapType = 32;
constexpr int kTeamGameMode = 2;
constexpr double kBorderShare = 0.98;

}  // namespace

Decoder::Decoder(const DecoderLinks& links)
    : links_(links),
      motion_(links, state),
      snakes_(links, state, *this),
      foods_(links, state),
      scores_(links, state, *this) {
  rfb.fill(true);
}

// Leaves `rfb`, `last_cmd` and the protocol version as they are.
void Decoder::reset() {
  state.iaw_snakes.clear();
  state.real_sid = 0;
  links_.leaderboard.reset();
  links_.minimap.mmgad = false;
  links_.minimap.clearPictures();
  links_.teams.reset();
}

Decoded Decoder::gotPacket(std::span<const std::uint8_t> message) {
  Decoded decoded;
  if (message.empty()) return decoded;
  int type = message[0];
  // An undeclared first byte is already payload: after an 'f', four bytes starting with undeclared
  // 200 are an 'f' with p = 4.
  if (rfb[static_cast<std::size_t>(type)]) {
    last_cmd = type;
    message = message.subspan(1);
  } else if (last_cmd == DecoderState::kNoCommand) {
    return decoded;
  } else {
    type = last_cmd;
  }
  const int p = static_cast<int>(message.size());
  zembo::ByteReader in(message);
  if (type == 'a') {
    setup(in, decoded);
  } else if (!motion_.decode(type, in, p) && !snakes_.decode(type, in, p, decoded.own_added) &&
             !foods_.decode(type, in, p)) {
    scores_.decode(type, in, p);
  }
  return decoded;
}

void Decoder::setup(zembo::ByteReader& in, Decoded& decoded) {
  const auto m = readSetup(in);
  if (!m) return;  // The attempt then runs into its timeout.
  core::GameState& s = links_.state;
  core::World& world = links_.world;
  s.connecting = false;
  s.connected = true;
  links_.lifecycle.setPlaying(true, true);
  world.grd = m->grd;
  world.sector_size = m->sector_size;
  world.ssd256 = m->sector_size / 256;
  world.spangdv = m->spangdv;
  world.nsp1 = m->nsp1;
  world.nsp2 = m->nsp2;
  world.nsp3 = m->nsp3;
  world.mamu = m->mamu;
  world.mamu2 = m->mamu2;
  world.cst = m->cst;
  if (m->protocol_version) {
    state.protocol_version = *m->protocol_version;
    links_.trace.write(fmt::format("protocol_version = {}", state.protocol_version));
  }
  decoded.setup = true;
  if (m->default_msl) world.default_msl = *m->default_msl;
  state.real_sid = m->real_sid.value_or(0);
  if (m->real_sid) links_.trace.write(fmt::format("got real sid {}", state.real_sid));
  // Without flux_grd the border lies at 98% of grd: 20000 gives 19600.
  world.setBorder(m->flux_grd.value_or(m->grd * kBorderShare));
  state.team_mode = m->game_mode == kTeamGameMode;
  if (m->team && state.team_mode) state.team_val = *m->team;
  // Without a bitmap each byte value is a type letter.
  rfb.fill(true);
  if (m->types) {
    for (std::size_t b = kFirstBitmapType; b < rfb.size(); ++b) rfb[b] = false;
    // Bit j of byte k declares 32 + 8k + j: byte 8, bit 2 is 98, 'b'. Values below 32 stay
    // declared.
    for (std::size_t k = 0; k < m->types->size(); ++k) {
      for (int j = 0; j < 8; ++j) {
        if (((*m->types)[k] >> j & 1) != 0)
          rfb[kFirstBitmapType + 8 * k + static_cast<std::size_t>(j)] = true;
      }
    }
  }
  links_.minimap.mmsta = state.team_mode ? Minimap::kTeamMmsta : Minimap::kMmsta;
  world.recalcSepMults();
  links_.trace.write(fmt::format("cst = {}", world.cst));
  links_.trace.write(fmt::format("game radius = {}", world.grd));
  world.setMscps(m->mscps);
  // Called last, so the listener finds the world already filled in.
  on_setup({state.team_mode, state.team_val, state.real_sid});
}

}  // namespace net
