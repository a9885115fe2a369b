/*
 * Sizes and clears the minimap and zeroes the team scores; both minimap methods raise `changed`
 * for the renderer.
 */
#include "net/game_records.hpp"

namespace net {

void Minimap::resize(int size) {
  // A negative size stays in mmsz but gives empty cells and pictures.
  const int cells = size > 0 ? size : 0;
  mmsz = size;
  mmdata.assign(static_cast<std::size_t>(cells) * static_cast<std::size_t>(cells), 0);
  side = cells;
  layer1.assign(mmdata.size(), 0);
  layer2.assign(mmdata.size(), 0);
  changed = true;
}

void Minimap::clearPictures() {
  std::fill(layer1.begin(), layer1.end(), 0);
  std::fill(layer2.begin(), layer2.end(), 0);
  changed = true;
}

void Teams::reset() {
  team1_score = team2_score = 0;
  team1_scores.clear();
  team2_scores.clear();
  team_score_pos = 0;
  tsbgad = false;
}

}  // namespace net
