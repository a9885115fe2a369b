#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "atlas/display_layers.hpp"
#include "atlas/texture_sheets.hpp"
#include "core/layout.hpp"
#include "core/view.hpp"
#include "display/image.hpp"
#include "paint/bitmap.hpp"
#include "render/camera.hpp"

namespace render {

/// The tiled world background and its overlay: `setBackground` bakes the chosen picture into one
/// tile texture on the background sheet, `repaintBackground` lays enough tiles to cover the
/// screen at the smallest zoom; the camera scrolls them.
class Backgrounds {
 public:
  static constexpr int kSheetSize = 1024;  ///< The background sheet's side, px.

  struct Links {
    atlas::TextureSheets& sheets;
    const atlas::Library& library;
    atlas::DisplayLayers& layers;
    Camera& camera;  ///< Holds the tile size that it wraps the scroll by.
    core::View& view;
    const core::Layout& layout;
  };
  explicit Backgrounds(const Links& links) : links_(links) {}

  /// Shows the named background; any name not known becomes "classic". `is_real` marks the
  /// player's own choice; otherwise the player's is owed again later.
  void setBackground(std::string_view name, bool is_real);
  /// Lays the tiles and the overlay out again for the screen size and the smallest zoom.
  void repaintBackground();

  std::string bgn = "no bg set yet";  ///< The current name.
  std::string real_bgn;               ///< The player's chosen name.
  bool need_real_bg_again = false;    ///< Another background than the player's is showing.
  std::optional<paint::Bitmap> bgei;  ///< The current tile picture.
  bool has_fg = false;                ///< An overlay is shown.
  double fga = 0;                     ///< The overlay's alpha.
  bool classic_bg = false;            ///< The classic darkening applies.
  bool bgl = false;                   ///< The picture is light (tones the minimap).
  bool bg_ever_set = false;
  atlas::GameTextureContainer* bgp_t = nullptr;      ///< The tile on the background sheet.
  atlas::GameTextureContainer* fgp_t = nullptr;      ///< The overlay on the background sheet.
  std::vector<std::shared_ptr<display::Image>> bgs;  ///< The tile images in the layer.
  std::shared_ptr<display::Image> fg_ii;             ///< The overlay image, or none.
  int wx = 0, wy = 0;                                ///< Tiles across and down.

 private:
  Links links_;
};

}  // namespace render
