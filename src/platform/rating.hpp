#pragma once

namespace platform {

/// The app store's rating prompt.
class Rating {
 public:
  virtual ~Rating() = default;

  /// Whether this device can show a review request at all.
  [[nodiscard]] virtual bool reviewSupported() const = 0;
  /// Asks the store to show its review request; does nothing where unsupported.
  virtual void requestReview() = 0;
};

}  // namespace platform
