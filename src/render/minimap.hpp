#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/frame_clock.hpp"
#include "core/preferences.hpp"
#include "core/world.hpp"
#include "display/image.hpp"
#include "display/node.hpp"
#include "paint/bitmap.hpp"
#include "paint/font.hpp"
#include "render/backgrounds.hpp"

namespace render {

/// The minimap: a disc made from a blurred copy of the background picture, two layers that the
/// server's minimap messages paint and a dot for the own position, in an overlay above the game.
class Minimap {
 public:
  static constexpr double kPad = 12;   ///< mm_pad: margin around the disc, px.
  static constexpr int kDotSize = 10;  ///< myloc_sz, px.

  struct Links {
    const Backgrounds& backgrounds;
    const core::Preferences& prefs;
    const core::World& world;
    const core::FrameClock& clock;
    const paint::Font* caption_font;  ///< "Nunito Bold"; no caption without it.
  };
  explicit Minimap(const Links& links);

  /// Sizes and redraws the minimap; outside the two-team mode and high quality it is 94 px.
  void setMinimapSize(int size, bool force = false);
  /// setMinimapSize with the current size, forced (placement changed, a game is shown).
  void repaintMinimapBackground() { setMinimapSize(mmsz, true); }
  /// Each frame while connected, not on the skin screen, once a minimap message arrived: the
  /// fade-in (`jcfr` the menu-to-game blend) and the cross-fade of the two layers.
  void stepFades(double jcfr);
  /// Each frame: the own dot follows the own snake, at most four times a second.
  void stepDot(double ctm);
  /// Sends the two layer bitmaps to their textures after a minimap message painted them.
  void uploadLayers();
  /// The minimap's part of a game reset.
  void resetGame();

  std::shared_ptr<display::Container> minimap_mc;  ///< Hidden until a game shows it.
  std::shared_ptr<display::Image> minimap_bg_bt, minimap1_bt, minimap2_bt, myloc_bt;
  int mmsz = -1;                     ///< Size, px.
  double mmrad = -1;                 ///< Radius, px.
  double mtl_offset = 0;             ///< 23 while the minimap sits at the top left.
  std::vector<std::uint8_t> mmdata;  ///< The cells, mmsz × mmsz.
  paint::Bitmap mm1_bm, mm2_bm;      ///< The two layers, mmsz square.
  paint::Bitmap mmbg_bm;             ///< The backdrop.
  double mmsta = 0.475;              ///< Opacity of the live minimap (0.7 in the two-team mode).
  double mmbfr = 1;                  ///< Cross-fade from layer 1 to layer 2, 0 to 1.
  double mmal = 0;                   ///< Fade-in, 0 to 1.
  double locu_mtm = 0;               ///< When the dot last moved, ms; 0 moves it next frame.
  int real_sid = 0;                  ///< The server's id, captioned when above 0.
  bool two_teams = false;

  /// The controls are laid out again (repositionControls).
  std::function<void()> on_sized = [] {};

 private:
  void drawBackdrop(double diameter);

  Links links_;
  paint::Bitmap blurred_;   ///< The background's picture, shrunk and blurred for the backdrop.
  std::string blurred_of_;  ///< The background it was made of.
};

}  // namespace render
