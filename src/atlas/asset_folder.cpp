/*
 * Finds the game's built files under one root folder and reads them for the texture code. Pictures
 * are looked up by symbol, sheet images by sheet and level, and the two number lists pass through
 * readTextFile and parseNumberList. A file that cannot be opened gives an empty optional, so the
 * caller decides whether that matters.
 */
#include "atlas/asset_folder.hpp"

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "atlas/sheet_file.hpp"
#include "paint/png.hpp"

namespace atlas {
namespace {

/// Symbols name files: only letters, digits, "_" and "-" may reach the file system.
bool isSymbol(std::string_view symbol) {
  // An empty symbol would otherwise name the file ".png".
  if (symbol.empty()) return false;
  for (const char c : symbol) {
    // Dots and slashes are refused, so a symbol such as "../x" cannot lead out of the library
    // folder.
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

}  // namespace

AssetFolder::AssetFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path AssetFolder::besideExecutable() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // Without a readable /proc link the path is relative and depends on the working directory.
  if (error) return "assets";
  return program.parent_path() / "assets";
}

std::optional<paint::Bitmap> AssetFolder::picture(std::string_view symbol) const {
  if (!isSymbol(symbol)) return std::nullopt;
  return paint::loadPng((root_ / "library" / (std::string(symbol) + ".png")).string());
}

std::optional<paint::Bitmap> AssetFolder::sheetImage(int sheet, int level) const {
  return loadSheetFile((root_ / kSheetFolder / sheetFileName(sheet, level)).string());
}

std::optional<std::vector<double>> AssetFolder::placementList() const {
  const std::optional<std::string> text = readTextFile(root_ / kSheetFolder / kPlacementFile);
  if (!text) return std::nullopt;
  return parseNumberList(*text);
}

std::optional<std::vector<double>> AssetFolder::glyphMetrics() const {
  const std::optional<std::string> text = readTextFile(root_ / kSheetFolder / kGlyphFile);
  if (!text) return std::nullopt;
  return parseNumberList(*text);
}

std::optional<std::string> readTextFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  // An empty file passes this test and gives an empty string.
  if (file.bad()) return std::nullopt;
  return text.str();
}

}  // namespace atlas
