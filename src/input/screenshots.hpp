#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "core/layout.hpp"
#include "display/node.hpp"
#include "display/renderer.hpp"
#include "platform/files.hpp"
#include "platform/stage.hpp"
#include "platform/trace.hpp"

namespace input {

/// The desktop build's keys: the space bar writes a picture of the whole stage, at twice its
/// size, into the developer folder of the desktop directory.
class Screenshots {
 public:
  struct Links {
    display::Renderer& renderer;
    const display::Node& stage;  ///< The whole display tree.
    const core::Layout& layout;  ///< true_ww, true_hh.
    const platform::Files& files;
    platform::Trace& trace;
  };
  explicit Screenshots(const Links& links) : links_(links) {}

  /// onKeyDown: the space bar takes a screenshot; every other key is ignored.
  void onKeyDown(const platform::KeyEvent& e);
  /// takeSS: writes "qelto/ss" + epoch ms + ".png"; the file written, or nothing on failure
  /// (traced).
  std::optional<std::filesystem::path> takeSS();

  /// The arrow pointer's batch, hidden while the picture is drawn; none before it exists.
  display::Node* arrow_batch = nullptr;
  /// Milliseconds since the epoch, for the file name.
  std::function<std::int64_t()> epoch_ms;

 private:
  Links links_;
};

}  // namespace input
