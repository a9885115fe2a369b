/*
 * Registers the start-up textures in six fixed blocks and checks every block against the table
 * kBlockCounts as soon as it ends. registerAll hands each block to runBlock as a callback;
 * runBlock counts the containers per sheet before and after it, throws on a mismatch and otherwise
 * notes the block in blocks_run_. complete later compares that list with the table.
 */
#include "atlas/startup_textures.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace atlas {
namespace {

// Slot 2 holds the count for sheet 3, not sheet 2; textures on other sheets are left out of the
// comparison.
std::array<int, 3> countsOnSheets(const TextureSheets& sheets) {
  std::array<int, 3> counts{};
  for (const auto& container : sheets.textures()) {
    if (container->sheet == TextureSheets::kWorldSheet) ++counts[0];
    if (container->sheet == TextureSheets::kGuiSheet) ++counts[1];
    if (container->sheet == TextureSheets::kTextSheet) ++counts[2];
  }
  return counts;
}

}  // namespace

template <typename Register>
void StartupTextures::runBlock(Block block, TextureSheets& sheets, Register&& register_block) {
  // Differences are compared, so earlier registrations do not matter: if sheet 0 goes from 229 to
  // 260 during the food block, made[0] is 31, as its row wants.
  const std::array<int, 3> before = countsOnSheets(sheets);
  register_block();
  const std::array<int, 3> after = countsOnSheets(sheets);
  const BlockCounts& wanted =
      *std::find_if(kBlockCounts.begin(), kBlockCounts.end(),
                    [block](const BlockCounts& b) { return b.block == block; });
  const std::array<int, 3> made = {after[0] - before[0], after[1] - before[1],
                                   after[2] - before[2]};
  if (made != std::array{wanted.world_sheet, wanted.gui_sheet, wanted.text_sheet}) {
    throw std::runtime_error(
        std::string(wanted.name) + " registered " + std::to_string(made[0]) + ", " +
        std::to_string(made[1]) + " and " + std::to_string(made[2]) +
        " textures on sheets 0, 1 and 3, not " + std::to_string(wanted.world_sheet) + ", " +
        std::to_string(wanted.gui_sheet) + " and " + std::to_string(wanted.text_sheet));
  }
  // Reached only when the counts match, so after a throw the list stays short and complete()
  // returns false.
  blocks_run_.push_back(block);
}

void StartupTextures::registerAll(TextureSheets& sheets, const Inputs& inputs) {
  // Without this a second call would leave twelve entries and complete() would return false.
  blocks_run_.clear();
  const Library& library = sheets.library();
  // The keypad's digits are set in the heavy face, which is only needed while drawing.
  const paint::Font* keypad_font = inputs.faces != nullptr ? &inputs.faces->heavy : nullptr;
  runBlock(Block::kMenu, sheets,
           [&] { menu = registerMenuTextures(sheets, library, inputs.random); });
  runBlock(Block::kWorld, sheets,
           [&] { world = registerWorldTextures(sheets, library, sheets.trace()); });
  runBlock(Block::kControlsFirst, sheets,
           [&] { server_list = registerServerListTextures(sheets, library, keypad_font); });
  runBlock(Block::kFood, sheets, [&] { food = registerFoodTextures(sheets); });
  runBlock(Block::kControlsSecond, sheets,
           [&] { controls = registerControlTextures(sheets, library); });
  runBlock(Block::kGlyphSet, sheets,
           [&] { glyphs.prepare(sheets, inputs.faces, inputs.glyph_metrics); });
  if (sheets.drawing()) {
    sheets.trace().write("glyph metrics:");
    sheets.trace().write(formatNumberList(glyphs.metrics()));
  }
}

// The size test comes first, which keeps blocks_run_[i] in range.
bool StartupTextures::complete() const {
  if (blocks_run_.size() != kBlockCounts.size()) return false;
  for (std::size_t i = 0; i < kBlockCounts.size(); ++i) {
    if (blocks_run_[i] != kBlockCounts[i].block) return false;
  }
  return true;
}

}  // namespace atlas
