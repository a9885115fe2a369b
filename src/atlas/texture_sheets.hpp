#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "atlas/prebuilt_sheets.hpp"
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
  std::string name;  ///< Named in messages: the library symbol of a clip; registrants may set it.
};

/// The part of a placed container that `texture` shows, in sheet pixels.
struct Region {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Region&, const Region&) = default;
};

/// Settles the insets as every sheet does: an unset `inset_x` or `inset_y` takes `inset`, and
/// what is still unset becomes 0.
void resolveInsets(GameTextureContainer& container);
/// The container's rectangle shrunk by its insets on both sides of each axis, or the whole
/// rectangle when neither inset is above 0 (insets must be resolved).
[[nodiscard]] Region regionOf(const GameTextureContainer& container);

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
  static constexpr int kSheetCount = 10;   ///< Sheets are numbered below this.
  static constexpr int kSheetSize = 2048;  ///< Side of a start-up sheet, px.
  static constexpr int kSpacing = 8;       ///< Least gap between two textures of a sheet, px.
  static constexpr int kRecordLength = 7;  ///< Numbers per texture in the placement list.

  /// `generator_mode` 0 places by the prebuilt list; 1 and 2 draw and pack, 2 also exports.
  TextureSheets(int generator_mode, const Library& library, platform::Trace& trace);

  TextureSheets(const TextureSheets&) = delete;
  TextureSheets& operator=(const TextureSheets&) = delete;

  /// Called in generator mode 2 with each sheet image to write, named as `sheetImageName`
  /// names it; at first it writes them to the desktop folder "qelto/".
  std::function<void(const std::string& file_name, const paint::Bitmap& image)> on_sheet_image =
      [](const std::string&, const paint::Bitmap&) {};

  /// True when registrations must draw their pictures (generator modes 1 and 2).
  [[nodiscard]] bool drawing() const { return gnsh_ != 0; }
  /// The generator mode: 0 normal, 1 draw and pack, 2 also write the sheet images.
  [[nodiscard]] int generatorMode() const { return gnsh_; }
  /// The asset library that clips are drawn from.
  [[nodiscard]] const Library& library() const { return library_; }
  /// The developer's log that the sheets and the registration blocks write to.
  [[nodiscard]] platform::Trace& trace() const { return trace_; }

  /// Empties the registration list before the first registration.
  void startTextures();
  /// Registers a texture drawn by `recipe` on `sheet`; the recipe runs only while drawing or when
  /// `force` is set. The container lives for the whole run.
  GameTextureContainer& prepareTexture(const Recipe& recipe, int sheet = kWorldSheet,
                                       bool force = false);
  /// Registers the library picture `symbol`, with a one-pixel transparent margin, scaled by
  /// `scale`; it is drawn only while drawing or when `force` is set. Throws std::runtime_error
  /// when a picture that must be drawn is not in the library.
  GameTextureContainer& prepareTextureFromClip(std::string_view symbol, double scale = 1,
                                               int sheet = kWorldSheet, bool force = false);

  /// Every container in registration order.
  [[nodiscard]] const std::vector<std::unique_ptr<GameTextureContainer>>& textures() const {
    return textures_;
  }
  /// The containers registered on `sheet`, from the first registered to the last.
  [[nodiscard]] std::vector<GameTextureContainer*> sheetTextures(int sheet) const;

  /// Gives every container its rectangle and composes the sheets, with no GPU: packs what was
  /// drawn in the generator modes, reads `prebuilt`'s list and images in the normal mode. Throws
  /// std::runtime_error for a texture that does not fit its sheet or a list or image that does
  /// not fit the registrations.
  void placeTextures(const PrebuiltSheets& prebuilt);
  /// Makes the GPU texture of every placed sheet and every container's `texture`, exporting
  /// the sheets first in generator mode 2; needs a current GL context.
  void uploadTextures();
  /// Both of the above, once; a second call only writes "textures error".
  void finishTextures(const PrebuiltSheets& prebuilt);

  /// Rebuilds `sheet` at run time from its containers' pictures on a sheet of `size` pixels
  /// and renews the GPU texture and every container's `texture`.
  void updateTextureSheet(int sheet, int size = kSheetSize);

  /// The placement list that placeTextures made (generator modes) or read (normal mode).
  [[nodiscard]] const std::vector<double>& placementList() const { return placement_; }
  /// The picture of `sheet`, or nothing where the sheet has none: a prebuilt sheet's only
  /// until `uploadTextures`, a run-time sheet's never after its upload, since the GPU holds them.
  [[nodiscard]] const std::optional<paint::Bitmap>& sheetBitmap(int sheet) const;
  /// The mip levels of a composed sheet, full size first, each `paint::halved` from the one
  /// before; fewer when the size stops dividing by two.
  [[nodiscard]] std::vector<paint::Bitmap> sheetLevels(int sheet) const;
  /// The GPU texture of `sheet`; empty for a sheet without one.
  [[nodiscard]] const display::Texture& sheetTexture(int sheet) const;

 private:
  struct Sheet {
    // Drawn on in the generator modes; "_a" in mode 0 until it is uploaded. A run-time
    // sheet's is freed once uploaded.
    std::optional<paint::Bitmap> bitmap;
    std::vector<paint::Bitmap> levels;  // The prebuilt mip levels below "_a" until uploaded.
    display::Texture texture;
    bool has_texture = false;
  };

  /// Extends the sheet list to `sheet` and, when `create`, gives it a blank bitmap; false (with
  /// a trace) for a number above the last sheet.
  bool ensureSheetExistence(int sheet, bool create = false, int size = kSheetSize);
  GameTextureContainer& registerContainer(std::optional<paint::Bitmap> bitmap, int sheet);
  void packSheet(int sheet, const std::vector<GameTextureContainer*>& list, int size);
  void placeFromList(int sheet, const std::vector<GameTextureContainer*>& list,
                     std::size_t& position, const PrebuiltSheets& prebuilt);
  void composeSheet(int sheet, const std::vector<GameTextureContainer*>& list);
  void cutTextures(int sheet);
  [[nodiscard]] std::string describe(const GameTextureContainer& container) const;

  int gnsh_;  ///< Generator mode: 0 normal, 1 draw and pack, 2 also write the sheet images.
  const Library& library_;
  platform::Trace& trace_;
  std::vector<std::unique_ptr<GameTextureContainer>> textures_;
  std::vector<Sheet> sheets_;
  std::vector<double> placement_;
  bool placed_ = false;
  bool had_textures_before_ = false;
  const std::optional<paint::Bitmap> no_bitmap_;  // What a sheet without a picture shows.
  const display::Texture no_texture_;
};

}  // namespace atlas
