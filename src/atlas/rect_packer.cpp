#include "atlas/rect_packer.hpp"

#include <algorithm>
#include <vector>

namespace atlas {
namespace {

// The library sorts with qsort, whose order of equal keys is left open; a stable sort makes the
// placement the same on every machine and lets pack() know the order the rectangles went in.
void stableSort(void* base, std::size_t count, std::size_t size,
                int (*compare)(const void*, const void*));

}  // namespace
}  // namespace atlas

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#define STBRP_SORT atlas::stableSort
#include <stb_rect_pack.h>

namespace atlas {
namespace {

void stableSort(void* base, std::size_t count, std::size_t size,
                int (*compare)(const void*, const void*)) {
  // Only ever called on stbrp_rect arrays.
  (void)size;
  auto* rects = static_cast<stbrp_rect*>(base);
  std::stable_sort(rects, rects + count, [compare](const stbrp_rect& a, const stbrp_rect& b) {
    return compare(&a, &b) < 0;
  });
}

}  // namespace

RectPacker::RectPacker(int width, int height, int spacing)
    : width_(width), height_(height), spacing_(spacing) {}

void RectPacker::add(int width, int height, int id) { added_.push_back({0, 0, width, height, id}); }

void RectPacker::pack() {
  placed_.clear();
  left_out_.clear();
  // The library sorts by height, tallest first: it is handed the sheet transposed, so that it
  // places the widest first, and every rectangle grown by the spacing on a sheet grown by the
  // same, so that placed rectangles keep the spacing between them and stay inside the sheet.
  std::vector<stbrp_rect> rects(added_.size());
  for (std::size_t i = 0; i < added_.size(); ++i) {
    rects[i].id = static_cast<int>(i);
    rects[i].w = added_[i].height + spacing_;
    rects[i].h = added_[i].width + spacing_;
  }
  const int transposed_width = height_ + spacing_;
  std::vector<stbrp_node> nodes(static_cast<std::size_t>(transposed_width));
  stbrp_context context;
  stbrp_init_target(&context, transposed_width, width_ + spacing_, nodes.data(),
                    static_cast<int>(nodes.size()));
  stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));

  // The library's own order of placement: by transposed height, then width, then as added.
  std::vector<std::size_t> order(rects.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&rects](std::size_t a, std::size_t b) {
    if (rects[a].h != rects[b].h) return rects[a].h > rects[b].h;
    return rects[a].w > rects[b].w;
  });
  for (std::size_t index : order) {
    const stbrp_rect& rect = rects[index];
    const PackedRect& wanted = added_[index];
    if (rect.was_packed)
      placed_.push_back({rect.y, rect.x, wanted.width, wanted.height, wanted.id});
  }
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (!rects[i].was_packed) left_out_.push_back(added_[i].id);
  }
}

}  // namespace atlas
