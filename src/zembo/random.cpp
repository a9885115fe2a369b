#include "zembo/random.hpp"

namespace zembo {
namespace {

std::uint64_t splitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t rotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(std::uint64_t seed_value) { seed(seed_value); }

void Random::seed(std::uint64_t seed_value) {
  for (auto& word : state_) word = splitMix(seed_value);
}

std::uint64_t Random::nextBits() {
  // xoshiro256**: fast, and its whole state is four words we control.
  const std::uint64_t result = rotateLeft(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotateLeft(state_[3], 45);
  return result;
}

double Random::next() {
  // The top 53 bits fill a double's mantissa exactly, so 1.0 can never come out.
  return static_cast<double>(nextBits() >> 11) * 0x1.0p-53;
}

int Random::below(int count) {
  if (count < 1) return 0;
  return static_cast<int>(nextBits() % static_cast<std::uint64_t>(count));
}

}  // namespace zembo
