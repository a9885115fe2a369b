#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "paint/bitmap.hpp"

namespace paint {

/// The picture of a PNG file; none when it cannot be read or decoded.
[[nodiscard]] std::optional<Bitmap> loadPng(const std::string& path);

/// The picture that a PNG file's bytes hold (a download, say); none for bytes that are no PNG
/// or cannot be decoded.
[[nodiscard]] std::optional<Bitmap> decodePng(std::span<const std::uint8_t> bytes);

/// Writes `bitmap` as a PNG file; false when it has no pixels or the file cannot be written.
[[nodiscard]] bool savePng(const Bitmap& bitmap, const std::string& path);

}  // namespace paint
