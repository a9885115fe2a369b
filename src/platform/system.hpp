#pragma once

#include <string>
#include <string_view>

namespace platform {

/// What the runtime around the app offers: its version, the language, the screen saver, links.
class System {
 public:
  virtual ~System() = default;

  /// The runtime's version text; the desktop test build's begins with "MAC".
  [[nodiscard]] virtual std::string runtimeVersion() const = 0;
  /// The system language as two lower-case letters, "en" when it cannot be told.
  [[nodiscard]] virtual std::string language() const = 0;
  /// True keeps the screen from dimming or locking while the app runs.
  virtual void setKeepAwake(bool on) = 0;
  /// Opens an http or https link in the browser; false for any other link or on failure.
  virtual bool openLink(std::string_view url) = 0;
};

}  // namespace platform
