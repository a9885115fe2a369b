#pragma once

#include <vector>

namespace atlas {

/// A rectangle for the packer, or one that it placed, in sheet pixels.
struct PackedRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int id = 0;  ///< The caller's number for the rectangle.
};

/// Places rectangles on a sheet without overlap, widest first, each at least `spacing` pixels
/// from the others and inside the sheet; a rectangle that finds no room is left out.
class RectPacker {
 public:
  RectPacker(int width, int height, int spacing);

  /// Adds a rectangle of `width` × `height` pixels under `id`.
  void add(int width, int height, int id);
  /// Places what was added; the placed rectangles are then read in placement order.
  void pack();

  /// How many rectangles found room.
  [[nodiscard]] int rectangleCount() const { return static_cast<int>(placed_.size()); }
  /// The placed rectangle at placement position `index`, 0 to rectangleCount() - 1.
  [[nodiscard]] const PackedRect& rectangle(int index) const {
    return placed_[static_cast<std::size_t>(index)];
  }
  /// The ids of the rectangles that found no room, in the order they were added.
  [[nodiscard]] const std::vector<int>& leftOut() const { return left_out_; }

 private:
  int width_;
  int height_;
  int spacing_;
  std::vector<PackedRect> added_;
  std::vector<PackedRect> placed_;
  std::vector<int> left_out_;
};

}  // namespace atlas
