/*
 * Collects textures as containers, gives each a rectangle on a numbered sheet, and turns the
 * sheets into GPU textures with a sub-texture per container. Registration order ties a container
 * to its record in placement_, so both ways of placing must walk the containers alike.
 * finishTextures runs placeTextures and then uploadTextures: while drawing, pictures are packed,
 * recorded and composed; otherwise rectangles come from the prebuilt list and pixels from prebuilt
 * images. updateTextureSheet repeats packing, composing, uploading and cutting for one sheet at
 * run time and leaves the start-up list as it was.
 */
#include "atlas/texture_sheets.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "atlas/rect_packer.hpp"
#include "paint/draw.hpp"
#include "paint/filters.hpp"
#include "zembo/to_int.hpp"

namespace atlas {
namespace {

/// Copies `picture` onto `sheet` with its top-left corner at (x, y), pixel for pixel.
void copyOnto(paint::Bitmap& sheet, const paint::Bitmap& picture, int x, int y) {
  // Pixels that would fall outside the sheet are dropped one by one, so negative positions work
  // too: at x = -2 the picture's columns 0 and 1 are skipped and column 2 lands in sheet column 0.
  // The assignment replaces the sheet's pixel and does not blend with it.
  for (int row = 0; row < picture.height; ++row) {
    const int to_y = y + row;
    if (to_y < 0 || to_y >= sheet.height) continue;
    for (int column = 0; column < picture.width; ++column) {
      const int to_x = x + column;
      if (to_x < 0 || to_x >= sheet.width) continue;
      sheet.at(to_x, to_y) = picture.at(column, row);
    }
  }
}

}  // namespace

// A value set for one axis wins over `inset`: with inset 4, inset_x unset and inset_y 0, the
// result is 4 and 0. Afterwards neither axis is -1, so the second call, from cutTextures after
// packSheet, changes nothing.
void resolveInsets(GameTextureContainer& container) {
  if (container.inset != -1) {
    if (container.inset_x == -1) container.inset_x = container.inset;
    if (container.inset_y == -1) container.inset_y = container.inset;
  }
  if (container.inset_x == -1) container.inset_x = 0;
  if (container.inset_y == -1) container.inset_y = 0;
}

// Insets come off both sides: a 100 x 40 container at (10, 20) with insets 2 and 0 gives the
// region (12, 20) of 96 x 40. An unresolved -1 on one axis beside a positive value on the other
// would enlarge the region, hence the need to resolve first.
Region regionOf(const GameTextureContainer& container) {
  if (container.inset_x > 0 || container.inset_y > 0) {
    return {container.x + container.inset_x, container.y + container.inset_y,
            container.width - 2 * container.inset_x, container.height - 2 * container.inset_y};
  }
  return {container.x, container.y, container.width, container.height};
}

// The library and the trace are held by reference, so both must outlive this object.
TextureSheets::TextureSheets(int generator_mode, const Library& library, platform::Trace& trace)
    : gnsh_(generator_mode), library_(library), trace_(trace) {}

// This destroys the containers, so references and pointers handed out by earlier registrations are
// dead afterwards.
void TextureSheets::startTextures() { textures_.clear(); }

// The list grows to the highest number asked for: asking for sheet 3 first makes four entries, of
// which 0 to 2 stay without a bitmap. With `create` an existing bitmap is replaced by a blank one;
// without it an existing bitmap is left alone. Growing can move the entries, so no reference into
// sheets_ may be kept across a registration.
bool TextureSheets::ensureSheetExistence(int sheet, bool create, int size) {
  if (sheet >= kSheetCount || sheet < 0) {
    trace_.write("uh oh. why is txs " + std::to_string(sheet) + "?");
    return false;
  }
  if (sheets_.size() <= static_cast<std::size_t>(sheet)) {
    sheets_.resize(static_cast<std::size_t>(sheet) + 1);
  }
  if (create) sheets_[static_cast<std::size_t>(sheet)].bitmap = paint::Bitmap(size, size);
  return true;
}

// Each container has its own heap allocation, so the returned reference stays valid while
// textures_ grows. The blank bitmap is made only if the sheet has none, since a second one would
// wipe the first.
GameTextureContainer& TextureSheets::registerContainer(std::optional<paint::Bitmap> bitmap,
                                                       int sheet) {
  auto container = std::make_unique<GameTextureContainer>();
  container->bm = std::move(bitmap);
  container->sheet = sheet;
  const bool known = ensureSheetExistence(sheet);
  // While drawing, every sheet in use gets its blank bitmap with the first texture on it.
  if (known && drawing() && !sheets_[static_cast<std::size_t>(sheet)].bitmap) {
    ensureSheetExistence(sheet, true);
  }
  textures_.push_back(std::move(container));
  return *textures_.back();
}

// The container is registered even when the recipe does not run. Skipping it would shift the ids
// of its neighbours on the sheet and break the match with the prebuilt placement list.
GameTextureContainer& TextureSheets::prepareTexture(const Recipe& recipe, int sheet, bool force) {
  std::optional<paint::Bitmap> bitmap;
  if (drawing() || force) bitmap = recipe();
  return registerContainer(std::move(bitmap), sheet);
}

GameTextureContainer& TextureSheets::prepareTextureFromClip(std::string_view symbol, double scale,
                                                            int sheet, bool force) {
  std::optional<paint::Bitmap> bitmap;
  if (drawing() || force) {
    const std::optional<paint::Bitmap> clip = library_.picture(symbol);
    if (!clip) {
      throw std::runtime_error("the asset library has no picture \"" + std::string(symbol) + "\"");
    }
    // A bitmap reports no bounds of its own: they are its own rectangle.
    trace_.write("bounds of " + std::string(symbol) + ": 0, 0, " + std::to_string(clip->width) +
                 ", " + std::to_string(clip->height));
    // The two extra pixels are the margin, one on each side, and they are scaled with the picture:
    // a clip 11 wide at scale 0.5 gives 13 * 0.5 = 6.5, rounded up to 7 so that no edge is cut
    // off.
    const int width = zembo::toInt(std::ceil(std::ceil(clip->width + 2.0) * scale));
    const int height = zembo::toInt(std::ceil(std::ceil(clip->height + 2.0) * scale));
    bitmap = paint::Bitmap(std::max(width, 0), std::max(height, 0));
    paint::DrawOptions options;
    // The shift by one pixel comes before the scaling, so the margin grows or shrinks with the
    // picture, in step with the size worked out above.
    options.transform = paint::Matrix::translation(1, 1);
    if (scale != 1) options.transform = options.transform.then(paint::Matrix::scaling(scale));
    options.smoothed = true;
    paint::drawBitmap(*bitmap, *clip, options);
  }
  GameTextureContainer& container = registerContainer(std::move(bitmap), sheet);
  container.name = symbol;
  return container;
}

// Rebuilt by a scan of all containers on each call. The order of the result matters: packSheet and
// placeFromList derive a texture's id from its place in it.
std::vector<GameTextureContainer*> TextureSheets::sheetTextures(int sheet) const {
  std::vector<GameTextureContainer*> list;
  for (const auto& container : textures_) {
    if (container->sheet == sheet) list.push_back(container.get());
  }
  return list;
}

// A container without a name is found by its address and numbered from 0 in registration order, as
// in "texture 4 of sheet 1".
std::string TextureSheets::describe(const GameTextureContainer& container) const {
  std::string text = container.name;
  if (text.empty()) {
    const std::vector<GameTextureContainer*> list = sheetTextures(container.sheet);
    const auto position = std::find(list.begin(), list.end(), &container) - list.begin();
    text = "texture " + std::to_string(position) + " of sheet " + std::to_string(container.sheet);
  }
  if (container.bm) {
    text += " (" + std::to_string(container.bm->width) + " x " +
            std::to_string(container.bm->height) + " px)";
  }
  return text;
}

void TextureSheets::packSheet(int sheet, const std::vector<GameTextureContainer*>& list, int size) {
  // Ids are places in the sheet's list from the last registered (0) to the first; they are
  // added from the last id down, which is registration order.
  const int count = static_cast<int>(list.size());
  // Turns an id into a list place and, by symmetry, back: with three textures, id 2 is list[0],
  // the first registered, and id 0 is list[2].
  auto from_last = [&list, count](int id) {
    return list[static_cast<std::size_t>(count - 1 - id)];
  };
  RectPacker packer(size, size, kSpacing);
  for (int id = count - 1; id >= 0; --id) {
    const GameTextureContainer& container = *from_last(id);
    // A container without a picture is added as 0 x 0, which keeps ids and list places in step.
    const int width = container.bm ? container.bm->width : 0;
    const int height = container.bm ? container.bm->height : 0;
    packer.add(width, height, id);
  }
  packer.pack();
  trace_.write("packer.rectangleCount = " + std::to_string(packer.rectangleCount()));
  // Checked before any container is touched, so a sheet that overflows leaves the old rectangles
  // and insets in place; updateTextureSheet relies on this when it catches the error.
  if (!packer.leftOut().empty()) {
    std::string names;
    for (int id : packer.leftOut()) {
      if (!names.empty()) names += ", ";
      names += describe(*from_last(id));
    }
    throw std::runtime_error("sheet " + std::to_string(sheet) + " of " + std::to_string(size) +
                             " px has no room for " + names);
  }
  // Insets must be settled before they are recorded, because placeFromList rejects a list with
  // negative numbers such as an unset -1.
  for (GameTextureContainer* container : list) resolveInsets(*container);
  // The list keeps the reverse of the placement order: the widest texture comes last.
  for (int position = packer.rectangleCount() - 1; position >= 0; --position) {
    const PackedRect& rect = packer.rectangle(position);
    GameTextureContainer& container = *from_last(rect.id);
    container.x = rect.x;
    container.y = rect.y;
    container.width = rect.width;
    container.height = rect.height;
    // One record is kRecordLength numbers in the order id, x, y, width, height, inset_x, inset_y;
    // placeFromList reads them back by these positions.
    placement_.insert(
        placement_.end(),
        {static_cast<double>(rect.id), static_cast<double>(rect.x), static_cast<double>(rect.y),
         static_cast<double>(rect.width), static_cast<double>(rect.height),
         static_cast<double>(container.inset_x), static_cast<double>(container.inset_y)});
  }
}

// Reads one record per container of this sheet, starting at `position`, and moves `position` on to
// the next sheet's first record. Pixels come from the prebuilt images, so the containers need no
// pictures.
void TextureSheets::placeFromList(int sheet, const std::vector<GameTextureContainer*>& list,
                                  std::size_t& position, const PrebuiltSheets& prebuilt) {
  const std::string sheet_text = std::to_string(sheet);
  auto fail = [&sheet_text](const std::string& why) {
    throw std::runtime_error("the prebuilt placement list does not fit sheet " + sheet_text + ": " +
                             why);
  };
  const std::size_t count = list.size();
  // `position` never passes the end of the list, because this test runs before each sheet's
  // records are read; the unsigned subtraction therefore cannot wrap.
  if (placement_.size() - position < count * kRecordLength) fail("it runs out");

  std::vector<paint::Bitmap> levels;
  for (int level = 0; level < kSheetLevels; ++level) {
    std::optional<paint::Bitmap> image = prebuilt.sheetImage(sheet, level);
    if (!image) {
      trace_.write("sheet " + sheet_text + "_" + static_cast<char>('a' + level) + " not found");
      if (level == 0) {
        trace_.write("bad " + sheet_text + ", not found but subs were expected");
        throw std::runtime_error("the prebuilt sheet image " + sheetFileName(sheet, 0) +
                                 " is missing");
      }
      // A lost small level is made again from the one above it.
      image = paint::halved(levels.back());
    }
    // Level 0 sets the size, and each later level must be half of the one above, rounded down but
    // at least 1: 2048 is followed by 1024, then 512. levels.back() exists from level 1 on, since
    // a missing level 0 has thrown.
    const int want_width = level == 0 ? image->width : std::max(1, levels.back().width / 2);
    const int want_height = level == 0 ? image->height : std::max(1, levels.back().height / 2);
    if (image->width != want_width || image->height != want_height) {
      throw std::runtime_error("the prebuilt sheet image " + sheetFileName(sheet, level) +
                               " has the wrong size");
    }
    levels.push_back(std::move(*image));
  }
  const int sheet_width = levels.front().width;
  const int sheet_height = levels.front().height;

  // There are exactly `count` records, and each index must be below `count` and new. Together this
  // means that every container of the sheet is filled once and none is left without a rectangle.
  std::vector<bool> used(count, false);
  for (std::size_t record = 0; record < count; ++record) {
    const double* numbers = &placement_[position];
    position += kRecordLength;
    for (int i = 0; i < kRecordLength; ++i) {
      // The floor comparison turns away fractions and also NaN, which is unequal to itself. It
      // runs before the conversions to int below.
      if (numbers[i] != std::floor(numbers[i]) || numbers[i] < 0) fail("a number is no count");
    }
    const int index = zembo::toInt(numbers[0]);
    if (static_cast<std::size_t>(index) >= count || used[static_cast<std::size_t>(index)]) {
      fail("index " + std::to_string(index) + " is out of range or used twice");
    }
    used[static_cast<std::size_t>(index)] = true;
    GameTextureContainer& container = *list[count - 1 - static_cast<std::size_t>(index)];
    container.x = zembo::toInt(numbers[1]);
    container.y = zembo::toInt(numbers[2]);
    container.width = zembo::toInt(numbers[3]);
    container.height = zembo::toInt(numbers[4]);
    container.inset_x = zembo::toInt(numbers[5]);
    container.inset_y = zembo::toInt(numbers[6]);
    // The inset tests keep regionOf from giving a negative width or height: a width of 10 allows
    // an inset_x of 5 at most.
    if (container.x + container.width > sheet_width ||
        container.y + container.height > sheet_height || 2 * container.inset_x > container.width ||
        2 * container.inset_y > container.height) {
      fail("record " + std::to_string(record) + " lies outside the sheet");
    }
  }
  // The full-size level is the sheet's picture until it is uploaded; it is moved, not copied,
  // and goes back in front of the smaller levels for the upload.
  Sheet& target = sheets_[static_cast<std::size_t>(sheet)];
  target.bitmap = std::move(levels.front());
  levels.erase(levels.begin());
  target.levels = std::move(levels);
}

// The sheet must already have its bitmap and the containers their rectangles, so packSheet comes
// first. Containers without a picture leave their place untouched.
void TextureSheets::composeSheet(int sheet, const std::vector<GameTextureContainer*>& list) {
  paint::Bitmap& bitmap = *sheets_[static_cast<std::size_t>(sheet)].bitmap;
  for (const GameTextureContainer* container : list) {
    if (container->bm) copyOnto(bitmap, *container->bm, container->x, container->y);
  }
}

// Sheets are handled in rising number in both modes. packSheet appends records in that order while
// drawing, and the normal mode reads them back with one running `position`, so the order must not
// differ between the two.
void TextureSheets::placeTextures(const PrebuiltSheets& prebuilt) {
  placement_.clear();
  std::size_t position = 0;
  if (!drawing()) {
    std::optional<std::vector<double>> list = prebuilt.placementList();
    if (!list) throw std::runtime_error("the prebuilt placement list cannot be read");
    placement_ = std::move(*list);
  }
  for (std::size_t sheet_index = 0; sheet_index < sheets_.size(); ++sheet_index) {
    const int sheet = static_cast<int>(sheet_index);
    const std::vector<GameTextureContainer*> list = sheetTextures(sheet);
    if (drawing()) {
      trace_.write("j " + std::to_string(sheet));
      const std::optional<paint::Bitmap>& bitmap = sheets_[sheet_index].bitmap;
      // A sheet that was only passed over when the list grew has no bitmap and adds no records.
      // Sheets are square, so the width serves as the size.
      if (bitmap) {
        packSheet(sheet, list, bitmap->width);
        composeSheet(sheet, list);
      }
    } else if (!list.empty()) {
      placeFromList(sheet, list, position, prebuilt);
    }
    trace_.write("subtextures.length for " + std::to_string(sheet) + ": " +
                 std::to_string(list.size()));
  }
  if (drawing()) {
    trace_.write(formatNumberList(placement_));
  } else if (position != placement_.size()) {
    throw std::runtime_error(
        "the prebuilt placement list holds more textures than were registered");
  }
  placed_ = true;
}

// Run after each upload, because the sub-textures are cut from the sheet's current GPU texture.
// Without one, every container on the sheet gets an empty texture.
void TextureSheets::cutTextures(int sheet) {
  const Sheet& target = sheets_[static_cast<std::size_t>(sheet)];
  for (GameTextureContainer* container : sheetTextures(sheet)) {
    resolveInsets(*container);
    const Region region = regionOf(*container);
    container->texture =
        target.has_texture
            ? target.texture.sub({static_cast<double>(region.x), static_cast<double>(region.y),
                                  static_cast<double>(region.width),
                                  static_cast<double>(region.height)})
            : display::Texture();
  }
}

void TextureSheets::uploadTextures() {
  for (std::size_t sheet_index = 0; sheet_index < sheets_.size(); ++sheet_index) {
    const int sheet = static_cast<int>(sheet_index);
    Sheet& target = sheets_[sheet_index];
    // Sheets with nothing to show are passed over; so is a prebuilt sheet that is already
    // uploaded, whose bitmap was reset below.
    if (sheetTextures(sheet).empty() || !target.bitmap) continue;
    std::optional<display::Texture> texture;
    if (drawing()) {
      if (gnsh_ == 2) {
        // The levels are exported before the upload, so the images are handed out even if the GPU
        // then refuses the sheet.
        const std::vector<paint::Bitmap> levels = sheetLevels(sheet);
        for (std::size_t level = 0; level < levels.size(); ++level) {
          on_sheet_image(sheetImageName(sheet, static_cast<int>(level)), levels[level]);
        }
        trace_.write("qelto " + std::to_string(sheet));
      }
      texture = display::Texture::fromBitmap(*target.bitmap);
    } else {
      std::vector<paint::Bitmap> levels = std::move(target.levels);
      // placeFromList split the full-size image from the smaller ones; it must go back to the
      // front, as mip levels run from the largest down.
      levels.insert(levels.begin(), std::move(*target.bitmap));
      texture = display::Texture::fromMipLevels(levels);
      // The GPU holds them now, and nothing reads a prebuilt sheet's pixels back.
      target.levels.clear();
      target.bitmap.reset();
    }
    if (!texture) {
      throw std::runtime_error("the GPU cannot hold texture sheet " + std::to_string(sheet));
    }
    // Both fields must be set before cutTextures, which reads them to decide what to cut from.
    target.texture = *texture;
    target.has_texture = true;
    cutTextures(sheet);
  }
}

void TextureSheets::finishTextures(const PrebuiltSheets& prebuilt) {
  if (had_textures_before_) {
    trace_.write("textures error");
    return;
  }
  // Set before the work starts, so a call that throws also counts as the one run. Placing must
  // come before uploading, which needs the composed bitmaps and the rectangles.
  had_textures_before_ = true;
  placeTextures(prebuilt);
  uploadTextures();
}

// Errors are traced here and not thrown, since this runs during the game. The sheet number is
// checked first, which makes the later indexing into sheets_ valid.
void TextureSheets::updateTextureSheet(int sheet, int size) {
  if (!ensureSheetExistence(sheet, true, size)) {
    trace_.write("invalid texture sheet value! " + std::to_string(sheet));
    return;
  }
  std::vector<GameTextureContainer*> list;
  // Only containers that hold a picture take part in the packing. In the normal mode those are the
  // ones registered with `force`; the others have no pixels to compose.
  for (GameTextureContainer* container : sheetTextures(sheet)) {
    if (container->bm) list.push_back(container);
  }
  // packSheet appends its records to placement_, so the list is saved here and put back on both
  // ways out.
  const std::vector<double> kept = placement_;
  try {
    packSheet(sheet, list, size);
  } catch (const std::runtime_error& error) {
    // A run-time sheet that overflows keeps what it had; the game goes on without the picture.
    trace_.write(error.what());
    placement_ = kept;
    return;
  }
  placement_ = kept;  // The run-time sheet is no part of the start-up list.
  composeSheet(sheet, list);
  Sheet& target = sheets_[static_cast<std::size_t>(sheet)];
  // An existing GPU texture is refilled if it can be; a new one is made when there is none yet or
  // the upload reports failure.
  if (!target.has_texture || !target.texture.upload(*target.bitmap)) {
    std::optional<display::Texture> texture = display::Texture::fromBitmap(*target.bitmap);
    if (!texture) {
      trace_.write("ut error " + std::to_string(sheet));
      return;
    }
    target.texture = *texture;
    target.has_texture = true;
  }
  // Each rebuild composes a fresh sheet from the containers' pictures: the uploaded one is
  // never read again.
  target.bitmap.reset();
  // Packing may have moved every picture, so the old sub-textures no longer match the rectangles
  // and must be cut again.
  cutTextures(sheet);
}

// The result is a reference, so an unknown sheet number needs a lasting empty object to refer to;
// no_bitmap_ is that object.
const std::optional<paint::Bitmap>& TextureSheets::sheetBitmap(int sheet) const {
  if (sheet < 0 || static_cast<std::size_t>(sheet) >= sheets_.size()) return no_bitmap_;
  return sheets_[static_cast<std::size_t>(sheet)].bitmap;
}

std::vector<paint::Bitmap> TextureSheets::sheetLevels(int sheet) const {
  std::vector<paint::Bitmap> levels;
  const std::optional<paint::Bitmap>& bitmap = sheetBitmap(sheet);
  if (!bitmap) return levels;
  levels.push_back(*bitmap);
  // A side that divides by 8 can be halved three times without a remainder. A 100 px side leaves
  // 4, so such a sheet yields its full-size level alone.
  if (bitmap->width % 8 != 0 || bitmap->height % 8 != 0) return levels;
  for (int level = 1; level < kSheetLevels; ++level) {
    levels.push_back(paint::halved(levels.back()));
  }
  return levels;
}

// Unknown numbers give the lasting empty texture; a known sheet that has not been uploaded gives
// its own, still default-made one.
const display::Texture& TextureSheets::sheetTexture(int sheet) const {
  if (sheet < 0 || static_cast<std::size_t>(sheet) >= sheets_.size()) return no_texture_;
  return sheets_[static_cast<std::size_t>(sheet)].texture;
}

}  // namespace atlas
