/*
 * Sends game events through AudioRig and judges them by the rendered samples, the names of the
 * files opened and the effects' own state. The fixture turns the music off, so what is heard comes
 * from the effects and the boost loop. Time moves only in listen, in frames of 10 ms, with 8 ms to
 * a tick. The last test swaps the output for devices without sound and takes a whole game through
 * them.
 */
#include "audio/sound_effects.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio_rig.hpp"
#include "platform/desktop/silent_sound_device.hpp"

namespace audio_rig {
namespace {

constexpr audio::HalfStage kStage{.mww2 = 640, .mhh2 = 360};

class SoundEffectsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(rig.loopback, nullptr);
    rig.prefs.music_enabled = false;
    rig.effects.prepare();
    // The death cases count on this: 300 parts are their whole table.
    rig.world.setMscps(300);
  }

  /// A snake of `parts` body parts lying around (x, 0), marked as in view.
  static gaim::Snake snakeAt(double x, int parts = 50) {
    // Only sct carries the length. The points are five whatever parts says, 10 apart, from x to x
    // + 40.
    gaim::Snake snake;
    snake.sct = parts;
    snake.iiv = true;
    for (int i = 0; i < 5; ++i) {
      auto point = std::make_shared<gaim::SnakePoint>();
      point->xx = x + 10.0 * i;
      snake.pts.push_back(point);
    }
    return snake;
  }

  /// The last file opened since `from`, none when nothing was.
  std::optional<std::string> openedSince(std::size_t from) const {
    // None can also mean that the sound played was loaded earlier, since that opens no file.
    const auto& opened = rig.recorder.opened;
    if (opened.size() <= from) return std::nullopt;
    return opened.back();
  }

  AudioRig rig;
  audio::SoundEffects& effects = rig.effects;
};

TEST_F(SoundEffectsTest, SoundSwitchSilencesClicksEatsDeathsAndTheNextBoostLoop) {
  const std::vector<std::pair<const char*, std::function<void()>>> effects_played = {
      {"click", [&] { effects.click(); }},
      {"eat", [&] { effects.ownFoodEaten(0.4); }},
      {"death", [&] { effects.deadSnakeSound(snakeAt(0), kStage); }},
      {"boost", [&] { rig.music.startGameAudio(); }},  // At its quiet volume.
  };
  // On comes first, to show that each call can be heard at all before silence is expected of it.
  for (const bool on : {true, false}) {
    rig.prefs.sound_enabled = on;
    for (const auto& [name, play] : effects_played) {
      SCOPED_TRACE(std::string(name) + (on ? " on" : " off"));
      play();
      const double heard = rms(rig.listen(150));
      if (on) {
        EXPECT_GT(heard, 0);
      } else {
        EXPECT_EQ(heard, 0);
      }
      // The boost loop does not end by itself. Left running after the first round, it would break
      // the silence expected of the click in the second.
      rig.music.stopGameMusic();
      rig.listen(1000);  // Each sound ends before the next.
    }
  }
}

TEST_F(SoundEffectsTest, QuickEatingClimbsTheNewSetAndAPauseLetsItSink) {
  int highest = 0;
  for (int food = 0; food < 150; ++food) {
    const auto from = rig.recorder.opened.size();
    effects.ownFoodEaten(0.652);
    rig.listen(10);
    if (const auto name = openedSince(from)) {
      ASSERT_EQ(name->rfind("foods_2/", 0), 0U) << *name;
      // The prefix is 8 characters long, so foods_2/17 leaves 17.
      highest = std::max(highest, std::stoi(name->substr(8)));
    }
  }
  EXPECT_GE(highest, 75);
  EXPECT_GT(effects.fk, 60);
  EXPECT_LT(effects.fk, 80);
  const double combo = effects.fk;
  rig.listen(5000);  // 625 ticks at 0.002 a tick.
  // 0.998 to the power of 625 is about 0.286, so a combo of 70 sinks to about 20.
  EXPECT_NEAR(effects.fk, combo * std::pow(0.998, 625), 0.5);
}

TEST_F(SoundEffectsTest, OldSetTakesLowerSlotsForBiggerFoods) {
  rig.prefs.new_sounds = false;
  for (const auto& [sz, lowest, highest] :
       std::vector<std::tuple<double, int, int>>{{0.209, 8, 10}, {0.652, 0, 2}, {0.43, 3, 7}}) {
    for (int eat = 0; eat < 20; ++eat) {
      effects.ownFoodEaten(sz);
      const std::string& name = rig.recorder.opened.back();
      if (name.rfind("foods_1/", 0) != 0) continue;  // Loaded before: nothing new opened.
      // Files are numbered from 1 and slots from 0: foods_1/9 is slot 8.
      const int slot = std::stoi(name.substr(8)) - 1;
      EXPECT_GE(slot, lowest) << sz;
      EXPECT_LE(slot, highest) << sz;
    }
  }
  EXPECT_EQ(effects.fk, 0);
  rig.listen(500);
}

TEST_F(SoundEffectsTest, DeathSoundsDeepenWithLengthAndNeedTheBodyOnTheStage) {
  struct Case {
    const char* what;
    double x;
    int parts;
    bool iiv;
    std::optional<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"a few parts", 0, 3, true, "bloops/15"},
      {"half the table", 0, 150, true, "bloops/8"},
      {"the whole table", 0, 300, true, "bloops/0"},
      {"beyond it", 0, 900, true, "bloops/0"},
      {"just past the stage edge", 640 + 20, 300, true, "bloops/0"},
      {"far past the stage edge", 640 + 40, 300, true, std::nullopt},
      {"not in view", 0, 300, false, std::nullopt},
  };
  // At a scale of 1 the points compare directly with the half width of 640: those from 660 to 700
  // are still heard, those from 680 to 720 are not.
  rig.view.gsc = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Forgetting the loaded sounds makes each case open its file again. Otherwise the second
    // bloops/0 would open nothing and pass for silence.
    effects.bp_ss = {};
    auto snake = snakeAt(c.x, c.parts);
    snake.iiv = c.iiv;
    const auto from = rig.recorder.opened.size();
    effects.deadSnakeSound(snake, kStage);
    EXPECT_EQ(openedSince(from), c.heard);
  }
}

TEST_F(SoundEffectsTest, BoostLoopSwellsWhileBoostingAndDecays) {
  rig.music.startGameAudio();
  auto own = std::make_shared<gaim::Snake>();
  own->fsp = 5;
  own->tsp = 12;
  rig.world.snake = own;
  const double quiet = rms(rig.listen(200));
  rig.world.snake_wmd = true;
  rig.listen(400);  // 50 ticks of 90.
  EXPECT_NEAR(rig.boost.bs_v, 50.0 / 90, 0.02);
  rig.listen(400);
  // Another 50 ticks make 100, past the 90 of a full rise, so the value has to stop at exactly 1.
  EXPECT_EQ(rig.boost.bs_v, 1);
  const double loud = rms(rig.listen(500));
  EXPECT_GT(loud, 50 * quiet);
  rig.world.snake_wmd = false;
  // The fall is quicker than the rise, which takes 90 ticks or 720 ms.
  rig.listen(290);  // 35 ticks and the ease of the gain.
  EXPECT_EQ(rig.boost.bs_v, 0);
  EXPECT_LT(rms(rig.listen(200)), 2 * quiet);
}

/// A sound output that has nothing: no sound can be read and no channel had.
class NoOutput final : public platform::SoundDevice {
 public:
  std::shared_ptr<platform::Sound> load(const fs::path&) override { return nullptr; }
  std::shared_ptr<platform::Sound> stream(const fs::path&) override { return nullptr; }
  std::shared_ptr<platform::Sound> generate(platform::SampleSource) override { return nullptr; }
  std::shared_ptr<platform::Channel> play(const std::shared_ptr<platform::Sound>&,
                                          const platform::PlayOptions&) override {
    return nullptr;
  }
  void poll() override {}
};

TEST(NoSoundDevice, GameRunsItsWholeCourseSilently) {
  platform::desktop::SilentSoundDevice silent;
  NoOutput nothing;
  // With a device passed in, the rig has no loopback: listen returns no samples but still runs the
  // frame steps.
  for (platform::SoundDevice* device : std::vector<platform::SoundDevice*>{&silent, &nothing}) {
    for (const bool new_music : {true, false}) {
      AudioRig rig(device);
      rig.prefs.new_music = new_music;
      rig.effects.prepare();
      rig.music.startMenuMusic();
      rig.listen(100);
      rig.gameStarts();
      rig.world.snake = std::make_shared<gaim::Snake>();
      rig.world.snake_wmd = true;
      rig.listen(500);
      rig.effects.click();
      rig.effects.ownFoodEaten(0.3);
      gaim::Snake dead;
      dead.iiv = true;
      dead.pts.push_back(std::make_shared<gaim::SnakePoint>());
      rig.effects.deadSnakeSound(dead, kStage);
      // The app goes away and comes back twice, here during the game and later on the menu,
      // because different music resumes in each.
      rig.deactivate();
      rig.activate();
      rig.music.ownDeath();
      rig.listen(2000);
      rig.menuReturns();
      rig.deactivate();
      rig.activate();
      rig.listen(100);
      // Apart from this value, the test passes by getting through the whole sequence with both
      // devices and both kinds of music.
      EXPECT_EQ(rig.music.tape.gs_e_ch, nullptr);
    }
  }
}

}  // namespace
}  // namespace audio_rig
