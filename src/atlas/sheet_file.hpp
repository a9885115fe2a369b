#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "paint/bitmap.hpp"

namespace atlas {

/// The prebuilt sheets' picture files. A sheet is read at every start, and a PNG of one takes
/// far longer to inflate and unfilter than to draw with, so the generator keeps the bitmap's own
/// pixels, compressed with zstd: "NBPX", the width and the height as big-endian 32-bit numbers,
/// then one zstd frame of width × height pixels, each the four bytes of its premultiplied
/// 0xAARRGGBB word from the lowest, with the frame's content size and checksum.
inline constexpr int kLargestSheetFileSide = 4096;  ///< px, twice a sheet; more is taken as damage.

/// The file's bytes; empty for a bitmap with no pixels or larger than the files allow.
[[nodiscard]] std::vector<std::uint8_t> encodeSheetFile(const paint::Bitmap& bitmap);
/// The picture the bytes hold; nothing for bytes that are no sheet file or damaged ones.
[[nodiscard]] std::optional<paint::Bitmap> decodeSheetFile(std::span<const std::uint8_t> bytes);

/// Reads a sheet file; nothing when it cannot be read or decoded.
[[nodiscard]] std::optional<paint::Bitmap> loadSheetFile(const std::string& path);
/// Writes `bitmap` as a sheet file; false when it cannot be encoded or written.
[[nodiscard]] bool saveSheetFile(const paint::Bitmap& bitmap, const std::string& path);

}  // namespace atlas
