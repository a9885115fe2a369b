#pragma once

#include "net/decoder_state.hpp"

namespace net {

/// The messages of the world around the snakes: food appearing, being eaten and cleared, and
/// preys moving, appearing and being eaten.
class FoodMessages {
 public:
  FoodMessages(const DecoderLinks& links, DecoderState& d) : links_(links), d_(d) {}

  /// Decodes a message of `type`; false for a type not its own.
  bool decode(int type, zembo::ByteReader& in, int p);

 private:
  void sectorFood(zembo::ByteReader& in, int p);
  void food(int type, zembo::ByteReader& in, int p);
  void sectorClear(zembo::ByteReader& in);
  void eaten(int type, zembo::ByteReader& in, int p);
  void preyUpdate(zembo::ByteReader& in, int p);
  void preyList(zembo::ByteReader& in, int p);
  void makeFood(int sx, int sy, int rx, int ry, double radius, bool fast, int colour);
  [[nodiscard]] int findPrey(int id) const;

  DecoderLinks links_;
  DecoderState& d_;
};

}  // namespace net
