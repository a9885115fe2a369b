#pragma once

#include <optional>
#include <string>

#include "paint/bitmap.hpp"

namespace paint {

/// The picture of a PNG file; none when it cannot be read or decoded.
[[nodiscard]] std::optional<Bitmap> loadPng(const std::string& path);

/// Writes `bitmap` as a PNG file; false when it has no pixels or the file cannot be written.
[[nodiscard]] bool savePng(const Bitmap& bitmap, const std::string& path);

}  // namespace paint
