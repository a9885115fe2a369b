#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/texture.hpp"
#include "paint/bitmap.hpp"
#include "platform/trace.hpp"

namespace atlas {

/// One registered texture: its picture while it is drawn, its place on its sheet and, once the
/// sheets are finished, the GPU sub-texture that images are made from.
struct GameTextureContainer {
  std::optional<paint::Bitmap> bm;  ///< The drawn picture; kept only while drawing or when forced.
  int sheet = 0;                    ///< Sheet number, 0 to 9.
  int x = 0;                        ///< Left edge on the sheet, px.
  int y = 0;                        ///< Top edge on the sheet, px.
  int width = 0;                    ///< px.
  int height = 0;                   ///< px.
  int inset = -1;                   ///< Inset for both axes, px; -1 unset.
  int inset_x = -1;                 ///< Inset on the left and right, px; -1 unset.
  int inset_y = -1;                 ///< Inset on the top and bottom, px; -1 unset.
  display::Texture texture;         ///< The region, less its insets, on the sheet's texture.
};

/// Finds the pictures of the asset library by symbol name.
class Library {
 public:
  virtual ~Library() = default;
  /// The picture of `symbol`, or nothing when the library has no such symbol.
  [[nodiscard]] virtual std::optional<paint::Bitmap> picture(std::string_view symbol) const = 0;
};

/// Draws one texture; called only when the texture must be drawn (see `drawing`).
using Recipe = std::function<paint::Bitmap()>;

/// The texture sheets: every start-up texture is registered here in one fixed order, then placed
/// on its sheet, either by packing what was drawn (the generator modes) or by the placement list
/// that the generator wrote at build time (the normal mode).
class TextureSheets {
 public:
  /// Sheet numbers of the interface's kinds of texture.
  static constexpr int kWorldSheet = 0;
  static constexpr int kGuiSheet = 1;
  static constexpr int kBackgroundSheet = 2;
  static constexpr int kTextSheet = 3;
  static constexpr int kSheetCount = 10;  ///< Sheets are numbered below this.

  /// `generator_mode` 0 places by the prebuilt list; 1 and 2 draw and pack, 2 also exports.
  TextureSheets(int generator_mode, const Library& library, platform::Trace& trace);

  /// True when registrations must draw their pictures (generator modes 1 and 2).
  [[nodiscard]] bool drawing() const { return gnsh_ != 0; }

  /// Empties the registration list before the first registration.
  void startTextures();
  /// Registers a texture drawn by `recipe` on `sheet`; the recipe runs only while drawing or when
  /// `force` is set. The container lives for the whole run.
  GameTextureContainer& prepareTexture(const Recipe& recipe, int sheet = kWorldSheet,
                                       bool force = false);
  /// Registers the library picture `symbol`, with a one-pixel transparent margin, scaled by
  /// `scale`; it is drawn only while drawing or when `force` is set.
  GameTextureContainer& prepareTextureFromClip(std::string_view symbol, double scale = 1,
                                               int sheet = kWorldSheet, bool force = false);

  /// Every container in registration order.
  [[nodiscard]] const std::vector<std::unique_ptr<GameTextureContainer>>& textures() const {
    return textures_;
  }

 private:
  int gnsh_;  ///< Generator mode: 0 normal, 1 draw and pack, 2 also write the sheet images.
  const Library& library_;
  platform::Trace& trace_;
  std::vector<std::unique_ptr<GameTextureContainer>> textures_;
};

}  // namespace atlas
