#pragma once

#include <array>
#include <memory>
#include <string>

#include "audio/sound_files.hpp"
#include "core/frame_clock.hpp"
#include "core/preferences.hpp"
#include "core/tables.hpp"
#include "core/view.hpp"
#include "core/world.hpp"
#include "gaim/records.hpp"
#include "platform/sound.hpp"
#include "zembo/random.hpp"

namespace audio {

/// Half the stage, logical units, as the layout has it.
struct HalfStage {
  double mww2 = 0;  ///< Half width.
  double mhh2 = 0;  ///< Half height.
};

/// The short sounds: eat sounds that climb with quick eating, death sounds that deepen with the
/// snake's length, and the button click. Each file is loaded at its first use and kept. Its frame
/// step: stepCombo (step 43, at the start of the food step).
class SoundEffects {
 public:
  struct Links {
    const SoundFiles& files;
    const core::Preferences& prefs;
    const core::World& world;
    const core::View& view;
    const core::Tables& tables;
    const core::FrameClock& clock;
    zembo::Random& random;
  };
  static constexpr int kNewEatSounds = 80;  ///< fdc: "foods_2/1" to "foods_2/80".
  static constexpr int kOldEatSounds = 11;  ///< fdoc: "foods_1/1" to "foods_1/11".
  static constexpr int kDeathSounds = 16;   ///< bpc: "bloops/0" to "bloops/15".

  explicit SoundEffects(const Links& links) : links_(links) {}

  /// The end of start-up: the click is loaded and every slot is empty.
  void prepare();
  /// Loads every slot's file now, as a long game leaves them; the benchmarks start warm so.
  void loadAll();
  /// A button was clicked: the pop, when sound is on.
  void click();
  /// Step 43, first: the eating combo sinks back toward 0.
  void stepCombo();
  /// A food that the own snake ate has left the world; `sz` is its size value.
  void ownFoodEaten(double sz);
  /// deadSnakeSound: a snake died; heard when some of its body is on the stage.
  void deadSnakeSound(const gaim::Snake& snake, const HalfStage& stage);

  double fk = 0;  ///< The eating combo, 0 to below 80: raised by each eat, sinking back.
  std::array<std::shared_ptr<platform::Sound>, kNewEatSounds> fd_ss;    ///< New eat sounds.
  std::array<std::shared_ptr<platform::Sound>, kOldEatSounds> fd_o_ss;  ///< Old eat sounds.
  std::array<std::shared_ptr<platform::Sound>, kDeathSounds> bp_ss;     ///< Death sounds.
  std::shared_ptr<platform::Sound> btn_s;                               ///< The click.

 private:
  /// Raises the combo by an eat of size share `t` (0.15 to 1) and picks a new-set slot by it.
  [[nodiscard]] int newEatSlot(double t);
  /// An old-set slot: lower for bigger foods, drawn toward the middle now and then.
  [[nodiscard]] int oldEatSlot(double sz);
  /// The snake is in view with a body point on the stage widened by 25 world units.
  [[nodiscard]] bool seen(const gaim::Snake& snake, const HalfStage& stage) const;
  /// Plays a slot's file once from its start, loading it at its first use.
  void playSlot(std::shared_ptr<platform::Sound>& slot, const std::string& name, double volume);

  Links links_;
};

}  // namespace audio
