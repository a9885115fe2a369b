#pragma once

#include <memory>
#include <vector>

#include "core/frame_clock.hpp"
#include "core/layout.hpp"
#include "core/tables.hpp"
#include "display/image.hpp"
#include "display/node.hpp"
#include "display/texture.hpp"
#include "input/touch_regions.hpp"
#include "platform/clock.hpp"
#include "ui/button.hpp"

namespace ui {

/// A button dropped into the trash, flying into the can as it shrinks and fades.
struct DroppedButton {
  double x = 0, y = 0;                         ///< Logical units from the screen centre.
  double sc = 1;                               ///< Scale.
  double a = 1;                                ///< Alpha.
  std::shared_ptr<display::Node> ii;           ///< The button's image.
  std::shared_ptr<display::Container> holder;  ///< The button's holder, or none.
  std::shared_ptr<display::Node> sh_ii;        ///< Its shadow, or none.
  double sh_sc = 0, sh_a = 0;                  ///< The shadow's scale and alpha.
  double sh_ofx = 0, sh_ofy = 0;               ///< The shadow's offset from the button.
  double dx = 0, dy = 0;                       ///< Where it flies: into the can.
};

/// Drag to trash: a trashable button may be dragged across the menu and dropped into a can that
/// fades in while the drag runs; a dropped button is disabled and deleted for the run, any other
/// drag glides back, a tap stays a click. Its frame step: step (after the team buttons' fade-in).
class Trash {
 public:
  struct Links {
    const platform::Clock& clock;
    const core::FrameClock& frame;
    const core::Tables& tables;
    const core::Layout& screen;  ///< force_game_scale, mww2, mhh2.
  };
  explicit Trash(const Links& links) : links_(links) {}

  /// Makes the can, hidden, on the menu layer.
  void create(display::Container& menu_layer, const display::Texture& trashcan_t,
              const display::Texture& trashcan_lid_t);
  /// The layout's part: the can in its corner.
  void reposition(bool portrait);
  /// makeTrashable: the drag replaces the button's press, move and release; a tap still clicks.
  void makeTrashable(const std::shared_ptr<Button>& button);
  /// The can, the dragged button and the dropped buttons.
  void step();

  std::shared_ptr<display::Container> trash_holder;
  std::shared_ptr<display::Image> trashcan_ii;
  std::shared_ptr<display::Image> trashcan_lid_ii;

  std::shared_ptr<Button> trasho;               ///< Being dragged or gliding back.
  std::shared_ptr<display::Node> trashi;        ///< Its holder, else its image.
  std::shared_ptr<display::Node> trashi_sh;     ///< Its shadow, or none.
  double trasho_sx = 0, trasho_sy = 0;          ///< Where it stood at the press.
  double trasho_dx = 0, trasho_dy = 0;          ///< Where it heads: the finger, or home.
  double trasho_sa = 0, trasho_ssc = 0;         ///< Its alpha and scale at the press.
  double trasho_sh_sa = 0, trasho_sh_ssc = 0;   ///< Its shadow's then.
  double trashi_sh_ofx = 0, trashi_sh_ofy = 0;  ///< The shadow's offset from it.
  double trash_lxm = 0, trash_lym = 0;          ///< The press point.
  bool trasho_moved = false;                    ///< Moved more than 32 units: a drag.
  /// 0 idle, -1 released, else the press's time, then the drag's start, ms.
  double trashcan_stm = 0;
  double trashcan_a = 0;        ///< The can's visibility, 0..1.
  bool trash_open = false;      ///< The finger is near the can: the lid opens.
  bool trash_selected = false;  ///< The finger is on the can: a release drops.
  double trash_oa = 0;          ///< Lid opening, 0..1.
  double trash_sela = 0;        ///< Selection darkening, 0..1.
  std::vector<DroppedButton> dtos;

 private:
  void pressed(Button& button, input::TouchRegion& region);
  void moved(input::TouchRegion& region);
  void released(Button& button);
  /// Puts the dragged object and its shadow back at their start exactly.
  void putBack();
  void followWithShadow();
  void stepDropped();
  /// A touch position in logical units from the screen centre.
  [[nodiscard]] std::pair<double, double> logical(const input::TouchRegion& region) const;

  Links links_;
};

}  // namespace ui
