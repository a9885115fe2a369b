#pragma once

#include "net/decoder_state.hpp"

namespace net {

/// The game's scores and overviews, and the small messages: the leaderboard, the minimap, the
/// two teams' scores, the own death, the ping reply and the trace message.
class ScoreMessages {
 public:
  ScoreMessages(const DecoderLinks& links, DecoderState& d, DecoderEvents& events)
      : links_(links), d_(d), events_(events) {}

  /// Decodes a message of `type`; false for a type not its own.
  bool decode(int type, zembo::ByteReader& in, int p);

 private:
  void leaderboard(zembo::ByteReader& in);
  void minimap(int type, zembo::ByteReader& in);
  void teamScores(zembo::ByteReader& in, int p);
  void trace(zembo::ByteReader& in);

  DecoderLinks links_;
  DecoderState& d_;
  DecoderEvents& events_;
};

}  // namespace net
