#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "net/decoder_state.hpp"
#include "net/food_messages.hpp"
#include "net/motion_messages.hpp"
#include "net/score_messages.hpp"
#include "net/snake_messages.hpp"

namespace net {

/// What a decoded message asks of the connection.
struct Decoded {
  bool setup = false;      ///< The setup message: 2-byte headers and queued handling from now.
  bool own_added = false;  ///< The own snake arrived: the twin may open.
};

/// gotPacket: the decoder of every server message. It finds the type, hands the payload to the
/// family that owns the type and changes the world; it answers nothing and reports no error. A
/// message shorter than its form changes nothing.
class Decoder : public DecoderEvents {
 public:
  explicit Decoder(const DecoderLinks& links);

  /// Decodes one message, its time gap already taken off.
  Decoded gotPacket(std::span<const std::uint8_t> message);
  /// Every byte value declared a type letter again (a connection starts).
  void declareAllTypes() { rfb.fill(true); }
  /// The decoder's part of the game reset: no other snakes, no leaderboard, minimap or scores.
  void reset();

  std::array<bool, 256> rfb{};              ///< rfb[b]: byte b is a type letter.
  int last_cmd = DecoderState::kNoCommand;  ///< Type of the last message that named one.
  DecoderState state;

 private:
  void setup(zembo::ByteReader& in, Decoded& decoded);

  DecoderLinks links_;
  MotionMessages motion_;
  SnakeMessages snakes_;
  FoodMessages foods_;
  ScoreMessages scores_;
};

}  // namespace net
