#pragma once

#include "net/decoder_state.hpp"

namespace net {

/// The motion messages (heading, wanted heading, speed, turn direction) and the fullness, tail
/// and extra-parts messages.
class MotionMessages {
 public:
  MotionMessages(const DecoderLinks& links, DecoderState& d) : links_(links), d_(d) {}

  /// Decodes a message of `type` with payload `in` of `p` bytes; false for a type not its own.
  bool decode(int type, zembo::ByteReader& in, int p);

 private:
  void motion(int type, zembo::ByteReader& in, int p);
  void fullness(zembo::ByteReader& in);
  void fullnesses(zembo::ByteReader& in);
  void tail(zembo::ByteReader& in, int p);
  void extraParts(zembo::ByteReader& in);

  DecoderLinks links_;
  DecoderState& d_;
};

}  // namespace net
