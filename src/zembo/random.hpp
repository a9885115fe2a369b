#pragma once

#include <cstdint>

namespace zembo {

/// The one source of chance of the game. Seeded, so that a test replays a whole game exactly;
/// the same seed gives the same draws on every machine.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0x6e6f6f646c65ULL);

  /// Starts the sequence again from `seed`.
  void seed(std::uint64_t seed);
  /// A uniform draw in [0, 1).
  [[nodiscard]] double next();
  /// A uniform whole number in 0..count-1; 0 when count is below 1.
  [[nodiscard]] int below(int count);

 private:
  std::uint64_t nextBits();

  std::uint64_t state_[4] = {};
};

}  // namespace zembo
