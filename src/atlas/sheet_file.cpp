/*
 * Turns a bitmap into the bytes of a sheet file and back, in memory or on disk. Encoding writes a
 * fixed header and then one compressed frame; decoding checks the header, then what the frame says
 * of itself, and only then allocates and unpacks the pixels. The load and save functions add just
 * the file handling around these two. Failure is reported by an empty result or false, not by an
 * exception of their own.
 */
#include "atlas/sheet_file.hpp"

#include <zstd.h>

#include <bit>
#include <cstring>
#include <fstream>
#include <memory>

#include "zembo/byte_reader.hpp"

namespace atlas {
namespace {

// The pixels are stored as a little-endian machine keeps the words, so they are copied whole.
static_assert(std::endian::native == std::endian::little);

constexpr std::uint8_t kSignature[] = {'N', 'B', 'P', 'X'};
// Four signature bytes and two 32-bit sizes: the frame starts at byte 12.
constexpr std::size_t kHeaderSize = sizeof kSignature + 8;
// Nearly as small as the smallest zstd makes, and about two seconds for all the sheets in the
// build; the reading is as quick at every level.
constexpr int kCompressionLevel = 12;

// Highest byte first, whatever the machine's order: 2048 becomes 00 00 08 00.
void appendU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (const int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

struct FreeContext {
  void operator()(ZSTD_CCtx* context) const { ZSTD_freeCCtx(context); }
};

}  // namespace

std::vector<std::uint8_t> encodeSheetFile(const paint::Bitmap& bitmap) {
  const bool fits = bitmap.width > 0 && bitmap.height > 0 &&
                    bitmap.width <= kLargestSheetFileSide && bitmap.height <= kLargestSheetFileSide;
  // The pixel count must match the sides, or the header would promise a size that the frame does
  // not hold and decoding would refuse the file.
  if (!fits || bitmap.pixels.size() != static_cast<std::size_t>(bitmap.width) *
                                           static_cast<std::size_t>(bitmap.height)) {
    return {};
  }
  const std::size_t pixel_bytes = bitmap.pixels.size() * sizeof(std::uint32_t);
  const std::unique_ptr<ZSTD_CCtx, FreeContext> context(ZSTD_createCCtx());
  if (!context) return {};
  ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, kCompressionLevel);
  // With the checksum in the frame, decompression reports pixels that were altered, not just a
  // broken stream.
  ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, 1);
  std::vector<std::uint8_t> bytes(kSignature, kSignature + sizeof kSignature);
  appendU32(bytes, static_cast<std::uint32_t>(bitmap.width));
  appendU32(bytes, static_cast<std::uint32_t>(bitmap.height));
  // Room for the worst case that zstd can produce, cut to the bytes really written once the length
  // is known.
  bytes.resize(kHeaderSize + ZSTD_compressBound(pixel_bytes));
  const std::size_t written =
      ZSTD_compress2(context.get(), bytes.data() + kHeaderSize, bytes.size() - kHeaderSize,
                     bitmap.pixels.data(), pixel_bytes);
  if (ZSTD_isError(written) != 0) return {};
  bytes.resize(kHeaderSize + written);
  return bytes;
}

std::optional<paint::Bitmap> decodeSheetFile(std::span<const std::uint8_t> bytes) {
  zembo::ByteReader reader(bytes);
  const std::span<const std::uint8_t> signature = reader.bytes(sizeof kSignature);
  const std::uint32_t width = reader.u32();
  const std::uint32_t height = reader.u32();
  const auto largest = static_cast<std::uint32_t>(kLargestSheetFileSide);
  // The reader's state is tested first, so the signature is compared only when the whole header
  // was there. The side limit also bounds the memory taken below: 4096 × 4096 pixels of 4 bytes
  // are 64 MiB.
  if (!reader.ok() || std::memcmp(signature.data(), kSignature, sizeof kSignature) != 0 ||
      width == 0 || height == 0 || width > largest || height > largest) {
    return std::nullopt;
  }
  // Exactly one frame, which says it holds exactly the pixels: nothing is decoded otherwise.
  const std::span<const std::uint8_t> frame = reader.bytes(reader.remaining());
  const std::size_t pixel_bytes = std::size_t{width} * height * sizeof(std::uint32_t);
  // Both calls report errors and unknown sizes as values near the top of their range, which can
  // equal neither size here, so no separate error test is needed. Bytes left after the frame also
  // fail the first comparison.
  if (ZSTD_findFrameCompressedSize(frame.data(), frame.size()) != frame.size() ||
      ZSTD_getFrameContentSize(frame.data(), frame.size()) != pixel_bytes) {
    return std::nullopt;
  }
  paint::Bitmap bitmap(static_cast<int>(width), static_cast<int>(height));
  const std::size_t decoded =
      ZSTD_decompress(bitmap.pixels.data(), pixel_bytes, frame.data(), frame.size());
  if (ZSTD_isError(decoded) != 0 || decoded != pixel_bytes) return std::nullopt;
  return bitmap;
}

std::optional<paint::Bitmap> loadSheetFile(const std::string& path) {
  // Opened at the end so that tellg gives the size; a failed tellg gives -1, which the size check
  // catches along with an empty file.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return std::nullopt;
  const std::streamoff size = file.tellg();
  if (size <= 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  file.seekg(0);
  file.read(reinterpret_cast<char*>(bytes.data()), size);
  if (!file) return std::nullopt;
  return decodeSheetFile(bytes);
}

bool saveSheetFile(const paint::Bitmap& bitmap, const std::string& path) {
  // Encoding comes before opening, because opening truncates: a bitmap that cannot be encoded
  // leaves an existing file as it was.
  const std::vector<std::uint8_t> bytes = encodeSheetFile(bitmap);
  if (bytes.empty()) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the state returned covers a failed open, write or
  // flush alike.
  file.close();
  return static_cast<bool>(file);
}

}  // namespace atlas
