#pragma once

#include <array>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "atlas/control_textures.hpp"
#include "atlas/glyph_set.hpp"
#include "atlas/menu_textures.hpp"
#include "atlas/texture_sheets.hpp"
#include "atlas/world_textures.hpp"

namespace atlas {

/// The blocks of start-up registration, in the order they run.
enum class Block {
  kMenu,            ///< Menu, mascot, nickname-box and keyboard textures.
  kWorld,           ///< World, skin and cosmetic textures, first run.
  kControlsFirst,   ///< Server-code, keypad, learn-button, icon and settings-button textures.
  kFood,            ///< World textures, second run: food backing, food and prey.
  kControlsSecond,  ///< Boost button, joystick, team and trash textures and the rest.
  kGlyphSet,        ///< The glyph set.
};

/// What one block registers on each start-up sheet.
struct BlockCounts {
  Block block;
  std::string_view name;
  int world_sheet;  ///< On sheet 0.
  int gui_sheet;    ///< On sheet 1.
  int text_sheet;   ///< On sheet 3.
};

/// Every block with its registrations: the prebuilt placement list finds each texture by its
/// place in this sequence, so a block that registers another number misplaces all after it.
inline constexpr std::array<BlockCounts, 6> kBlockCounts = {{
    {Block::kMenu, "menu textures", 2, 60, 17},
    {Block::kWorld, "world textures", 223, 0, 0},
    {Block::kControlsFirst, "keypad and icon textures", 4, 19, 28},
    {Block::kFood, "food textures", 31, 0, 0},
    {Block::kControlsSecond, "control textures", 11, 10, 0},
    {Block::kGlyphSet, "glyph set", 0, 0, 570},
}};

/// The start-up textures: every block registered in its fixed order, and what they fill.
class StartupTextures {
 public:
  /// What the blocks draw from while the sheets are drawing, or read otherwise.
  struct Inputs {
    const GlyphFaces* faces = nullptr;      ///< Needed while drawing.
    std::span<const double> glyph_metrics;  ///< Needed in the normal mode.
    /// Uniform in [0, 1): draws the skin builder's first colour; must be given.
    std::function<double()> random;
  };

  MenuTextures menu;               ///< Menu, mascot, nickname box and keyboard.
  WorldTextures world;             ///< World, skin and cosmetic textures.
  ServerListTextures server_list;  ///< Server list, keypad, learn button, icons, panel buttons.
  FoodTextures food;               ///< Food backing, food and prey.
  ControlTextures controls;        ///< In-game controls, team, trash, badge, sound, spinner.
  GlyphSet glyphs;

  /// Registers every block in order; throws std::runtime_error when a block registers other
  /// counts than its own.
  void registerAll(TextureSheets& sheets, const Inputs& inputs);

  /// The blocks that registerAll ran, in order.
  [[nodiscard]] const std::vector<Block>& blocksRun() const { return blocks_run_; }
  /// True when every block of kBlockCounts ran, in its order.
  [[nodiscard]] bool complete() const;

 private:
  template <typename Register>
  void runBlock(Block block, TextureSheets& sheets, Register&& register_block);

  std::vector<Block> blocks_run_;
};

}  // namespace atlas
