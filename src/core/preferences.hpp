#pragma once

namespace core {

/// The player's preferences, as they stand until the stored ones are applied.
struct Preferences {
  int control_mode = 2;  ///< 1 classic, 2 arrow, 3 joystick.
  bool shpns = true;     ///< Show player names.
  bool fmn = true;       ///< Fade my name.
  bool high_quality = true;
  bool wiggling_food = true;
  bool look_ahead = true;
  bool auto_orient = true;
  bool new_music = true;
  bool new_sounds = true;
  bool sound_enabled = true;
  bool music_enabled = true;
  bool map_top_left = true;
  bool double_tap_boost_enabled = true;
  bool save_nick = false;
  bool flipped_controls = false;
};

}  // namespace core
