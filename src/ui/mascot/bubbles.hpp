#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "atlas/menu_textures.hpp"
#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "display/image.hpp"
#include "display/node.hpp"
#include "platform/clock.hpp"
#include "render/bitmap_text.hpp"
#include "zembo/random.hpp"

namespace ui {

/// One speech bubble on screen: a tinted body with a spike, its shadow and its text.
struct SpeechBubble {
  std::string s;         ///< The text.
  double x = 0;          ///< Where it was made, logical units from the screen centre.
  double y = 0;          ///< Where it was made, logical units from the screen centre.
  double etm = 0;        ///< Duration, ms.
  double start_mtm = 0;  ///< When it was made, ms of the platform clock.
  double end_mtm = 0;    ///< start_mtm + etm; 0 once ended.
  double ea = 1;         ///< Hidden amount: 1 invisible, 0 fully shown.
  bool starting = true;  ///< Still growing in.
  double ang = 0;        ///< Direction from the anchor point to its centre, radians.
  double xsc = 1;        ///< Body width / 300.
  double ysc = 1;        ///< Body height / 300.
  std::shared_ptr<display::Container> txh;  ///< The text's glyphs.
  std::shared_ptr<display::Container> shh;  ///< Holds sh_ii.
  std::shared_ptr<display::Container> iih;  ///< Holds ii and iiw.
  std::shared_ptr<display::Image> sh_ii;    ///< The soft shadow.
  std::shared_ptr<display::Image> ii;       ///< The body, tinted.
  std::shared_ptr<display::Image> iiw;      ///< The white overlay that lights its middle.
};

/// One line the mascot can say, from the main-menu data.
struct MascotLine {
  std::string s;        ///< The text.
  std::uint32_t c = 0;  ///< Bubble colour, 0xRRGGBB.
  bool def = false;     ///< A greeting line.
  bool u = false;       ///< Already spoken since the marks were last cleared.
};

/// The speech bubbles and the mascot's choice of lines: the greeting once per run, a line per
/// eye tap without repeats. Frame steps: stepGreeting (after the keyboard's key step) and step
/// (after the keyboard's fade, every frame).
class Bubbles {
 public:
  /// The three bubble layers above every screen, in drawing order.
  struct Layers {
    display::Container& shadow;  ///< bubble_shadow_layer.
    display::Container& glow;    ///< bubble_glow_layer, screen blend.
    display::Container& text;    ///< bubble_text_layer.
  };
  struct Links {
    const platform::Clock& clock;
    const core::FrameClock& frame;
    const core::GameState& state;
    Layers layers;
    const atlas::BubbleTextures& textures;
    render::BitmapText& text;
    zembo::Random& random;
  };
  explicit Bubbles(const Links& links) : links_(links) {}

  /// newBubble: makes, lists and returns a bubble at (x, y), invisible at first.
  std::shared_ptr<SpeechBubble> newBubble(const std::string& text, double x, double y,
                                          std::uint32_t colour, double duration = 3001);
  /// moveBubble: points the bubble's spike at (x, y) from `angle`, its body `distance` away.
  void moveBubble(SpeechBubble& bubble, double x, double y, double angle, double distance) const;
  /// endBubbles: every bubble fades out from where it stands.
  void endBubbles();
  /// speakPJ: the mascot says one ordinary line it has not said yet.
  void speakPJ();
  /// Takes newly accepted main-menu lines; the last spoken time starts over.
  void setLines(std::vector<MascotLine> lines);

  /// The greeting step: once per run, on the idle menu after 5,000 ms.
  void stepGreeting();
  /// The bubble step: growing in, fading out and removal.
  void step();

  // The panels that silence the mascot while open; Main wires them.
  std::function<bool()> settings_shown = [] { return false; };
  std::function<bool()> servers_shown = [] { return false; };

  std::vector<std::shared_ptr<SpeechBubble>> bubs;  ///< Every bubble on screen, oldest first.
  std::shared_ptr<SpeechBubble> pj_bub;             ///< The mascot's bubble, or none.
  bool ddbub = false;                               ///< The greeting has been tried.
  double last_pjbt_tm = 0;        ///< When the mascot last spoke a line, ms of the frame clock.
  std::vector<MascotLine> pjbts;  ///< The mascot's lines.

 private:
  [[nodiscard]] bool menuIdle() const;
  /// The first unused ordinary line from a random start, marked used; -1 when none.
  int pickLine();
  void remove(const SpeechBubble& bubble);

  Links links_;
};

}  // namespace ui
