#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "core/settings.hpp"
#include "core/world.hpp"
#include "display/image.hpp"
#include "display/node.hpp"
#include "display/texture.hpp"
#include "platform/clock.hpp"
#include "platform/trace.hpp"
#include "render/bitmap_text.hpp"
#include "skins/custom_skin.hpp"
#include "skins/palette.hpp"
#include "skins/styles.hpp"
#include "skins/wardrobe.hpp"
#include "ui/button.hpp"
#include "ui/layout.hpp"
#include "ui/skin/skin_carousel.hpp"
#include "ui/skin/skin_state.hpp"
#include "zembo/random.hpp"

namespace ui {

/// The pictures of the builder: its button, the controls, the wheel and its pointers, and the
/// first segment picture of every palette colour and the picture and shine of every style.
struct SkinBuilderTextures {
  display::Texture buildskin_t;
  display::Texture buildclassic_t;
  display::Texture eraser_t;
  display::Texture cw_t;                                      ///< The wheel, 256 x 256.
  display::Texture cwb_t;                                     ///< The backing disc, 292 x 292.
  display::Texture cwbo_t;                                    ///< The ring highlight, 292 x 146.
  display::Texture cwp_t;                                     ///< The hue pointer's disc.
  display::Texture cwbp_t;                                    ///< The brightness pointer's arc.
  display::Texture cwbpsh_t;                                  ///< Its shadow.
  display::Texture svcxsh_t;                                  ///< The hue pointer's shadow.
  std::array<display::Texture, skins::kPaletteSize> colours;  ///< kmc_ts[colour][0].
  std::array<display::Texture, skins::kStyleCount> styles;    ///< nsk_ts.
  std::array<display::Texture, skins::kStyleCount> shines;    ///< nsk_shine_ts.
};

/// One of the builder's two pointers on the wheel, with the inner disc that shows the colour.
struct WheelPointer {
  std::shared_ptr<Button> button;
  std::shared_ptr<display::Image> inner;  ///< Tinted with the builder colour.
  double touch_x = 0, touch_y = 0;        ///< Where the drag began, stage pixels.
  double rest_x = 0, rest_y = 0;          ///< Where the pointer stood then, wheel units.
};

/// The skin builder over the skin screen: a build of up to 66 segments, palette colours from
/// the colour list (mode 1) or styles in a colour of the wheel (mode 2), erasing, the live
/// preview on the selected sample, and storing the result when the screen's OK finishes it.
/// Its frame step: step (after the server-code step, before the accessory picker's).
class SkinBuilder {
 public:
  struct Links {
    Buttons& buttons;
    display::Container& skin_front_layer;
    const core::GameState& state;
    core::Settings& settings;
    const core::FrameClock& frame_clock;
    const platform::Clock& clock;
    const core::Layout& screen;
    const Layout& layout;
    SkinState& skin;
    SkinCarousel& carousel;
    skins::Wardrobe& wardrobe;
    core::World& world;
    render::BitmapText& text;
    platform::Trace& trace;
    zembo::Random& random;
  };
  /// `mode` is build_skin_mode at start; `colour` the builder colour drawn at start.
  SkinBuilder(const Links& links, const SkinBuilderTextures& textures, int mode, skins::Rgb colour);
  SkinBuilder(const SkinBuilder&) = delete;
  SkinBuilder& operator=(const SkinBuilder&) = delete;

  /// Start-up step 14: the skin screen's build-skin button, disabled.
  void createButton();
  /// The build-skin click: reads the stored skin back into segments and grows the controls in.
  void open();
  /// The OK click's first role: stores the build (or keeps the stored skin) and re-centres.
  void finish();
  /// The builder's frame step: a mode change, the closing, or the opening.
  void step();

  /// A colour-list click: appends a palette segment.
  void addColour(int colour);
  /// A style click: appends a segment of the style in the builder colour.
  void addStyle(int style);
  /// The erase click: removes the last segment.
  void erase();
  /// "More Colors": to the colour wheel.
  void toWheelMode();
  /// "Classic Colors": to the colour list.
  void toListMode();

  /// setBskColor: the builder colour becomes (r, g, b) and both pointers move to it.
  void setBskColor(double r, double g, double b);
  /// Gives the style buttons and the pointers' inner discs the builder colour.
  void updateBuildSkinColors();
  /// Enables the style buttons and "Classic Colors" by the build's type.
  void updateEnabledBuildSkinButtons();
  /// The builder's layout: view shift, OK, erase, mode buttons and the wheel.
  void repositionBuildSkinButtons();
  /// The colour-list rows and the two rows of style buttons.
  void repositionBuildSkinColors();

  std::vector<skins::BuildSegment> build_segments;  ///< Head first.
  int build_skin_type = -1;                         ///< -1 none yet, else 1..5.
  int build_skin_mode = 1;                          ///< 1 colour list, 2 colour wheel.
  bool changing_build_skin_mode = false;
  double bskcha = 0;                                   ///< Progress of a mode change, 0..1.
  double bsk_rr = 0, bsk_gg = 0, bsk_bb = 0;           ///< The builder colour, 0..255.
  double bsk_orr = 128, bsk_ogg = 128, bsk_obb = 128;  ///< The wheel colour at the hue pointer.
  double bsk_br = 0;  ///< Brightness: toward white above 0, toward black below.

  std::vector<std::shared_ptr<Button>> c_bskbtns;  ///< Colour list, in the builder's order.
  std::vector<std::shared_ptr<Button>> n_bskbtns;  ///< Styles 0 to 5.
  std::shared_ptr<display::Container> bsk_cw;      ///< The wheel with its pointers; none closed.
  std::shared_ptr<display::Image> bsk_cwb_ii;      ///< Backing disc, tinted with the wheel colour.
  std::shared_ptr<display::Image> bsk_cwt_ii;      ///< Brightness overlay.
  WheelPointer hue;                                ///< bsk_cwp_btn.
  WheelPointer brightness;                         ///< bsk_cwbp_btn.
  std::shared_ptr<Button> bsk_cwm_btn;             ///< "More Colors".
  std::shared_ptr<Button> bsk_clm_btn;             ///< "Classic Colors".
  std::shared_ptr<Button> eraseskinbtn;

  static constexpr int kMaxSegments = 66;
  static constexpr double bskdba = 0.2;    ///< Alpha factor of a disabled style or mode button.
  static constexpr double bsk_cwsc = 0.7;  ///< The wheel's scale at rest.
  static constexpr double bsk_cw_btns_sc = 0.8 / 0.7;  ///< The pointers' pictures in the wheel.

 private:
  void loadStoredSkin();
  void preview();
  void makeColourButtons();
  void makeStyleButtons();
  void makeWheel();
  void makePointer(WheelPointer& pointer, bool on_ring);
  void makeModeButtons();
  std::shared_ptr<Button> makeModeButton(const display::Texture& picture, const char* label);
  void dragHue(const input::TouchRegion& region);
  void dragBrightness(const input::TouchRegion& region);
  void placePointer(WheelPointer& pointer, double x, double y);
  void applyLayout();
  /// The controls' scales and alphas for the opening or closing amount.
  void applyAmount();
  void applyModeChange();
  void endModeChange();
  void destroyControls();
  [[nodiscard]] bool editable() const;

  Links links_;
  SkinBuilderTextures textures_;
  std::shared_ptr<display::Image> bsk_cw_ii_;  // The wheel picture itself.
};

}  // namespace ui
