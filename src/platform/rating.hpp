#pragma once

#include <string_view>

namespace platform {

/// The app store's rating prompt.
class Rating {
 public:
  virtual ~Rating() = default;

  /// Names the app in its store and switches the store's own prompting off: the game asks for
  /// a review only when it chooses to. May throw.
  virtual void setUp(std::string_view store_app_id) = 0;

  /// Whether this device can show a review request at all.
  [[nodiscard]] virtual bool reviewSupported() const = 0;
  /// Asks the store to show its review request; does nothing where unsupported.
  virtual void requestReview() = 0;
};

}  // namespace platform
