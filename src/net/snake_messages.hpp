#pragma once

#include <optional>

#include "net/decoder_state.hpp"

namespace net {

/// The messages that make and unmake snakes and move their bodies: the point messages, snake
/// add and remove, the kill count and the border radius.
class SnakeMessages {
 public:
  SnakeMessages(const DecoderLinks& links, DecoderState& d, DecoderEvents& events)
      : links_(links), d_(d), events_(events) {}

  /// Decodes a message of `type`; false for a type not its own. Sets `own_added` when the
  /// message made the own snake.
  bool decode(int type, zembo::ByteReader& in, int p, bool& own_added);

 private:
  struct NewPoint {
    double x = 0, y = 0;
    bool grows = false;
    std::optional<double> fam;  ///< The fullness a growing form sets.
    int taq = 0;                ///< The arrival angle in 252 steps (from version 22).
    std::optional<int> iang;    ///< The arrival angle in 65,536 steps (below 22).
  };

  void point(int type, zembo::ByteReader& in, int p);
  void oldPoint(int type, zembo::ByteReader& in, int p);
  void addPoint(const core::SnakePtr& snake, const NewPoint& np);  // np: the new point.
  void addSnake(zembo::ByteReader& in, bool& own_added);
  void removeSnake(zembo::ByteReader& in);
  void remove(int id, bool died);
  void killCount(zembo::ByteReader& in);
  void border(zembo::ByteReader& in);

  DecoderLinks links_;
  DecoderState& d_;
  DecoderEvents& events_;
};

}  // namespace net
