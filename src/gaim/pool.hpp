#pragma once

#include <memory>
#include <span>
#include <vector>

namespace gaim {

/// A stack of spare records that never shrinks: `add` pushes, `get` pops the one added last.
/// The caller resets what it reuses, and gives each record back once.
template <class T>
class Deadpool {
 public:
  void add(std::shared_ptr<T> object) {
    if (end_pos_ == static_cast<int>(os_.size())) {
      os_.push_back(std::move(object));
    } else {
      os_[end_pos_] = std::move(object);
    }
    ++end_pos_;
  }

  /// The record added last, or nothing when the pool is empty.
  std::shared_ptr<T> get() {
    if (end_pos_ < 1) return nullptr;
    --end_pos_;
    return std::move(os_[end_pos_]);
  }

  [[nodiscard]] int len() const { return static_cast<int>(os_.size()); }  ///< Slots ever used.
  [[nodiscard]] int endPos() const { return end_pos_; }                   ///< Records held.
  /// The records held now.
  [[nodiscard]] std::span<const std::shared_ptr<T>> held() const {
    return {os_.data(), static_cast<std::size_t>(end_pos_)};
  }

 private:
  std::vector<std::shared_ptr<T>> os_;
  int end_pos_ = 0;
};

}  // namespace gaim
