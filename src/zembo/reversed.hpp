#pragma once

#include <iterator>

namespace zembo {

/// A container walked back to front by a range-for. `std::ranges::reverse_view` would do, but
/// clang 14 cannot build it against the standard library we use.
template <typename Container>
class Reversed {
 public:
  explicit Reversed(Container& container) : container_(container) {}
  [[nodiscard]] auto begin() const { return std::rbegin(container_); }
  [[nodiscard]] auto end() const { return std::rend(container_); }

 private:
  Container& container_;
};

/// Walks `container` from its last element to its first: `for (auto& x : reversed(list))`.
template <typename Container>
[[nodiscard]] Reversed<Container> reversed(Container& container) {
  return Reversed<Container>(container);
}

}  // namespace zembo
