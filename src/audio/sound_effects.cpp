/*
 * Plays one-shot sounds, each picked as a slot in a numbered set of files: by food size for
 * eating, by body length for a death. The slot arrays keep the loaded sounds, and playSlot fills
 * an empty slot just before it plays. The new eat sounds also depend on fk, which newEatSlot
 * raises with each eat and stepCombo lowers between them, so quick eating moves toward higher
 * slots.
 */
#include "audio/sound_effects.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "zembo/to_int.hpp"

namespace audio {
namespace {

constexpr std::string_view kClickSound = "library/button_pop_wav";
constexpr double kClickVolume = 0.25;
constexpr double kNewEatVolume = 0.18;  // fd_stf
constexpr double kOldEatVolume = 0.16;  // fd_o_stf
constexpr double kDeathVolume = 1;
// The usual foods' size values, smallest and largest.
constexpr double kSmallFood = 0.209;
constexpr double kBigFood = 0.652;
constexpr double kComboPull = 0.01;      // Each eat pulls the combo this share toward the top...
constexpr double kComboStep = 0.5;       // ...and adds this, both scaled by the food's size.
constexpr double kSizeLift = 0.1;        // Slots a bigger food adds, per slot of the set.
constexpr double kSpread = 9;            // The slot wanders over this many...
constexpr double kSpreadBelow = 5;       // ...from this far below.
constexpr double kTwoStepChance = 0.08;  // An old slot moves 2 toward the middle this often,
constexpr double kOneStepChance = 0.4;   // and 1 up to this.
constexpr double kSeenMargin = 25;       // World units around the stage that still count.

int clampSlot(int slot, int count) { return std::clamp(slot, 0, count - 1); }

std::string newEatFile(int slot) { return "foods_2/" + std::to_string(slot + 1); }
std::string oldEatFile(int slot) { return "foods_1/" + std::to_string(slot + 1); }
std::string deathFile(int slot) { return "bloops/" + std::to_string(slot); }

}  // namespace

void SoundEffects::prepare() {
  btn_s = links_.files.load(kClickSound);
  fd_ss = {};
  fd_o_ss = {};
  bp_ss = {};
}

void SoundEffects::loadAll() {
  const auto fill = [this](auto& slots, std::string (*file)(int)) {
    for (int slot = 0; slot < static_cast<int>(slots.size()); ++slot) {
      auto& sound = slots[static_cast<std::size_t>(slot)];
      // A filled slot keeps its sound. One whose load fails stays null, and playSlot tries it
      // again.
      if (!sound) sound = links_.files.load(file(slot));
    }
  };
  fill(fd_ss, newEatFile);
  fill(fd_o_ss, oldEatFile);
  fill(bp_ss, deathFile);
}

void SoundEffects::click() {
  if (!links_.prefs.sound_enabled) return;
  if (!btn_s) btn_s = links_.files.load(kClickSound);
  (void)links_.files.play(btn_s, {.volume = kClickVolume});
}

void SoundEffects::stepCombo() {
  if (fk <= 0) return;
  // Takes away a share of fk, so a high combo sinks faster than a low one. The clamp keeps a table
  // entry above 1 from turning it negative.
  fk += (0 - fk) * links_.tables.p002[links_.clock.vfrb];
  fk = std::max(0.0, fk);
}

void SoundEffects::ownFoodEaten(double sz) {
  // With sound off the combo does not rise either, since newEatSlot is reached only past this
  // test.
  if (!links_.prefs.sound_enabled) return;
  if (links_.prefs.new_sounds) {
    // Maps the usual sizes to 0.15 to 1: the halfway size 0.4305 gives 0.15 + 0.85 * 0.5 = 0.575.
    const double t = 0.15 + 0.85 * (sz - kSmallFood) / (kBigFood - kSmallFood);
    const int slot = newEatSlot(t);
    playSlot(fd_ss[slot], newEatFile(slot), kNewEatVolume);
  } else {
    const int slot = oldEatSlot(sz);
    playSlot(fd_o_ss[slot], oldEatFile(slot), kOldEatVolume);
  }
}

void SoundEffects::deadSnakeSound(const gaim::Snake& snake, const HalfStage& stage) {
  if (!seen(snake, stage) || !links_.prefs.sound_enabled) return;
  const double share = 16.0 * snake.sct / links_.world.mscps;
  // Longer snakes get lower slots: sct at half of mscps gives share 8 and slot 8, at mscps share
  // 16 and slot 0. The clamp turns the 16 of an empty count into 15 and holds lengths beyond mscps
  // at 0.
  const int slot = clampSlot(kDeathSounds - zembo::toInt(std::ceil(share)), kDeathSounds);
  playSlot(bp_ss[slot], deathFile(slot), kDeathVolume);
}

int SoundEffects::newEatSlot(double t) {
  constexpr double kTop = kNewEatSounds - 1;
  // From fk 0 with t 1, the pull adds 0.79 and the step 0.5, so fk is 1.29. A draw of 0.5 makes
  // wander -0.5, and the sum is 8 + 1.29 - 0.5 = 8.79 before it becomes a whole slot. The wander
  // is not stored in fk.
  fk += (kTop - fk) * kComboPull * t;
  fk += kComboStep * t;
  if (fk >= kNewEatSounds) fk = kTop;
  const double wander = links_.random.next() * kSpread - kSpreadBelow;
  return clampSlot(zembo::toInt(t * kNewEatSounds * kSizeLift + fk + wander), kNewEatSounds);
}

int SoundEffects::oldEatSlot(double sz) {
  const double share = kOldEatSounds * (sz - kSmallFood) / (kBigFood - kSmallFood);
  int slot = clampSlot(kOldEatSounds - zembo::toInt(std::ceil(share)), kOldEatSounds);
  // Slots 0 to 5 move up and 6 to 10 move down. A move of at most 2 from either side stays within
  // 0 to 10, so the result needs no second clamp.
  const int toward_middle = slot < kOldEatSounds / 2.0 ? 1 : -1;
  const double roll = links_.random.next();
  if (roll < kTwoStepChance) {
    slot += 2 * toward_middle;
  } else if (roll < kOneStepChance) {
    slot += toward_middle;
  }
  return slot;
}

bool SoundEffects::seen(const gaim::Snake& snake, const HalfStage& stage) const {
  if (!snake.iiv) return false;
  const core::View& view = links_.view;
  // Dividing by gsc turns stage units into world units before the margin is added: mww2 400 at gsc
  // 0.8 gives 500 + 25 = 525.
  const double half_width = stage.mww2 / view.gsc + kSeenMargin;
  const double half_height = stage.mhh2 / view.gsc + kSeenMargin;
  const core::WorldRect widened{view.view_xx - half_width, view.view_yy - half_height,
                                view.view_xx + half_width, view.view_yy + half_height};
  return std::any_of(snake.pts.begin(), snake.pts.end(), [&](const auto& point) {
    return widened.contains(point->xx + point->fx(), point->yy + point->fy());
  });
}

void SoundEffects::playSlot(std::shared_ptr<platform::Sound>& slot, const std::string& name,
                            double volume) {
  if (!slot) slot = links_.files.load(name);
  (void)links_.files.play(slot, {.volume = volume});
}

}  // namespace audio
