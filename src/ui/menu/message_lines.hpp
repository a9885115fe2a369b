#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "display/image.hpp"
#include "display/node.hpp"
#include "render/bitmap_text.hpp"
#include "ui/layout.hpp"

namespace ui {

/// One of the four message lines.
struct MessageLine {
  std::shared_ptr<display::Container> txh;  ///< The line's glyphs; its y is the line's.
  std::string s;                            ///< The text shown.
  double y = 0;   ///< Below the top edge of the screen, logical units; falls as it rises.
  double fr = 0;  ///< Ripple phase, radians.
  double a = 0;   ///< Alpha, 0..1.
  std::vector<std::shared_ptr<display::Image>> iis1;  ///< The glyphs.
  std::vector<std::shared_ptr<display::Image>> iis2;  ///< Their shadow glyphs.
  std::vector<double> ys;                             ///< Each glyph's resting y.
};

/// The four slowly rising message lines at the top of the main menu, filled one after the
/// other from the main-menu data's texts. Its frame step: step, while the menu shows.
class MessageLines {
 public:
  struct Links {
    const core::FrameClock& clock;
    const core::GameState& state;
    const core::Layout& screen;
    const Layout& layout;
    render::BitmapText& text;
  };
  explicit MessageLines(const Links& links) : links_(links) {}

  /// Makes the four lines, empty at y 0, in `st_lh`.
  void create(display::Container& st_lh);
  /// Refill, motion and fading of the lines (nothing while there are no texts).
  void step();
  /// The menu is released: every line is blanked and the texts step back to the empty text
  /// that opens the current block, at most four entries back.
  void rewind();
  /// Layout step 11: the holder at the top edge.
  void place(display::Container& st_lh) const { st_lh.y = -links_.screen.mhh / 2; }

  std::vector<std::string> mmsts;  ///< The texts; an empty one leaves a gap and opens a block.
  int mmst_pos = 0;                ///< The next text to show.
  int stl_fpos = 0;                ///< The line refilled next, 0..3.
  std::array<MessageLine, 4> stls;

  static constexpr double kSpacing = 24;  ///< Between lines, logical units.

 private:
  void refill();
  void clear(MessageLine& line);
  [[nodiscard]] double notchShift() const;

  Links links_;
};

}  // namespace ui
