#include "audio/music.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "audio_rig.hpp"
#include "platform/desktop/openal_sound_device.hpp"

namespace audio_rig {
namespace {

using platform::desktop::OpenAlSoundDevice;

class MusicTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(rig.loopback, nullptr); }
  AudioRig rig;
  audio::Music& music = rig.music;
};

TEST_F(MusicTest, MenuTunePlaysItsIntroThatRunsIntoTheLoop) {
  music.startMenuMusic();
  const auto intro = rig.listen(400);
  EXPECT_NEAR(pitch(intro), kIntroHz, 10);
  EXPECT_NEAR(rms(intro), kToneRms, 0.02);
  rig.listen(200);
  EXPECT_EQ(music.mm_intro_ch, nullptr);
  ASSERT_NE(music.mm_ch, nullptr);
  // The loop goes round without end at full volume.
  const auto loop = rig.listen(2500);
  EXPECT_NEAR(pitch(loop), kLoopHz, 10);
  EXPECT_NEAR(rms(loop), kToneRms, 0.02);
}

TEST_F(MusicTest, GameChangesTheMenuTuneToAStreamedSongAndMenuReturnsFromTheIntro) {
  music.startMenuMusic();
  rig.listen(700);
  rig.gameStarts();
  EXPECT_EQ(music.mm_ch, nullptr);
  ASSERT_NE(music.gs_n_ch, nullptr);
  ASSERT_GE(music.gs_v, 0);
  EXPECT_EQ(rig.recorder.streamed.back(), "songs/" + std::to_string(music.gs_v + 1));
  // Only the first buffers of the 3 s song are decoded when it starts.
  EXPECT_EQ(OpenAlSoundDevice::framesFed(*music.gs_n_ch),
            OpenAlSoundDevice::kQueuedBuffers * OpenAlSoundDevice::kStreamBufferFrames);
  rig.listen(30);  // OpenAL eases the old channels out over a few ms.
  const auto song = rig.listen(1000);
  EXPECT_NEAR(pitch(song), songHz(music.gs_v), 10);
  const double volume = music.gs_v == 2 ? 0.31 : music.gs_v == 4 ? 0.35 : 0.4;
  EXPECT_NEAR(rms(song), volume * kToneRms, 0.01);

  rig.menuReturns();
  EXPECT_EQ(music.gs_n_ch, nullptr);
  EXPECT_NEAR(music.gs_dur, 1.04, 0.05);
  rig.listen(30);
  EXPECT_NEAR(pitch(rig.listen(300)), kIntroHz, 10);
}

TEST_F(MusicTest, SongsFollowOneAnotherWithoutRepeatsOnceTheyPlayedLong) {
  music.startGameSong();
  const int first = music.gs_v;
  music.gs_ltm[0] = std::max(music.gs_ltm[0], 1.0);  // Song 0 counts as picked before.
  // A song that ends within 10 s comes again.
  rig.listen(3100);
  EXPECT_EQ(music.gs_v, first);
  ASSERT_NE(music.gs_n_ch, nullptr);
  EXPECT_NEAR(pitch(rig.listen(500)), songHz(first), 10);

  std::array<int, audio::Music::kSongs> picks{};
  for (int game = 0; game < 200; ++game) {
    const int prev = music.gs_v;
    music.stopGameMusic();
    music.gs_dur = 11;
    rig.clock.now_ms += 60'000;
    rig.frame_clock.readClock();
    music.startGameSong();
    ASSERT_NE(music.gs_v, prev);
    ASSERT_GE(music.gs_v, 0);
    ++picks.at(music.gs_v);
    EXPECT_EQ(music.gs_ltm[music.gs_v], rig.frame_clock.ctm);
  }
  for (const int count : picks) EXPECT_GT(count, 5);
}

TEST_F(MusicTest, IndiaHearsSongThreeMostOftenUntilSongZeroWasPicked) {
  constexpr int kPicks = 400;
  for (const bool india : {false, true}) {
    rig.words.india = india;
    int threes = 0;
    for (int pick = 0; pick < kPicks; ++pick) {
      music.gs_ltm.fill(0);
      music.startGameSong();
      if (music.gs_v == 3) ++threes;
      music.stopGameMusic();
    }
    const double expected = india ? 0.63 + 0.37 / 8 : 1.0 / 8;
    EXPECT_NEAR(threes / double(kPicks), expected, 0.07) << "india " << india;
  }
}

TEST_F(MusicTest, MusicSwitchSilencesMenuAndGameMusic) {
  rig.prefs.sound_enabled = false;  // No boost loop either.
  music.startMenuMusic();
  rig.listen(200);
  // The music button turned off on the menu stops the tune; turned on it starts the intro.
  rig.prefs.music_enabled = false;
  music.stopMenuMusic();
  rig.listen(30);
  EXPECT_EQ(rms(rig.listen(1000)), 0);
  music.startMenuMusic();
  EXPECT_EQ(rms(rig.listen(1000)), 0);
  rig.gameStarts();
  EXPECT_EQ(music.gs_n_ch, nullptr);
  EXPECT_EQ(rms(rig.listen(1000)), 0);
  rig.menuReturns();
  rig.prefs.music_enabled = true;
  music.startMenuMusic();
  rig.listen(30);
  EXPECT_NEAR(pitch(rig.listen(300)), kIntroHz, 10);
}

TEST_F(MusicTest, NewMusicFadesOutAtTheDeath) {
  rig.gameStarts();
  rig.listen(500);
  music.ownDeath();
  EXPECT_TRUE(music.fgm);
  EXPECT_EQ(rig.boost.bs_ch, nullptr);
  const double start = music.gs_vol;
  rig.listen(100);
  EXPECT_NEAR(music.gs_vol, start * std::pow(0.98, 10) - 0.001 * (1 - std::pow(0.98, 10)) / 0.02,
              1e-9);
  // 0.98 a frame and 0.001 less: silent within 1.5 s of frames.
  rig.listen(1500);
  EXPECT_EQ(music.gs_n_ch, nullptr);
  EXPECT_FALSE(music.fgm);
  EXPECT_EQ(rms(rig.listen(200)), 0);
}

TEST_F(MusicTest, FadeGoesOnFromItsVolumeAfterTheAppWasAway) {
  rig.gameStarts();
  rig.listen(500);
  music.ownDeath();
  rig.listen(300);
  const double faded = music.gs_vol;
  rig.deactivate();
  rig.listen(500);
  rig.activate();
  EXPECT_EQ(music.st_gs, faded);
  rig.listen(30);
  EXPECT_LT(rms(rig.listen(100)), faded * kToneRms);
}

TEST_F(MusicTest, OldStyleSongSlowsLikeATapeThatStopsAndFades) {
  rig.prefs.new_music = false;
  rig.prefs.sound_enabled = false;
  // A death before enough is captured stops the song at once.
  rig.gameStarts();
  EXPECT_EQ(music.gs_v, audio::Music::kOldSong);
  EXPECT_EQ(rig.recorder.streamed.back(), "library/gs_old");
  EXPECT_TRUE(music.tape.gs_b_ba);
  music.ownDeath();
  EXPECT_EQ(music.tape.gs_e_s, nullptr);
  rig.listen(30);
  EXPECT_EQ(rms(rig.listen(300)), 0);

  rig.menuReturns();
  music.stopMenuMusic();
  rig.gameStarts();
  const auto song = rig.listen(1500);
  EXPECT_NEAR(pitch(song), kOldSongHz, 10);
  EXPECT_FALSE(music.tape.gs_b_ba);  // The 4 s song is captured whole, 32,768 frames a frame.
  EXPECT_NEAR(static_cast<double>(music.tape.gs_e_ba->size()) / 2, 4 * platform::kSoundRate, 1200);
  music.ownDeath();
  EXPECT_EQ(music.gs_n_ch, nullptr);
  ASSERT_NE(music.tape.gs_e_ch, nullptr);

  // From the song's pitch down to nothing over 34 requests of 4,096 frames (3.2 s).
  std::vector<double> pitches;
  std::vector<double> levels;
  for (int window = 0; window < 8; ++window) {
    const auto heard = rig.listen(500);
    pitches.push_back(pitch(heard));
    levels.push_back(rms(heard));
  }
  EXPECT_GT(pitches[0], 0.8 * kOldSongHz);
  EXPECT_NEAR(levels[0], 0.65 * kToneRms, 0.03);
  for (std::size_t i = 1; i < 7; ++i) EXPECT_LT(pitches[i], pitches[i - 1]) << "window " << i;
  EXPECT_EQ(pitches[7], 0);  // The tape stands and holds its last value...
  // ...and fades to nothing over 80 more requests, ending the slowdown.
  rig.listen(8000);
  EXPECT_EQ(music.tape.gs_e_s, nullptr);
  EXPECT_EQ(rms(rig.listen(300)), 0);
}

TEST_F(MusicTest, TapeStopPlaysOnUnderTheNextGameAndGivesWayToTheNextDeath) {
  rig.prefs.new_music = false;
  rig.prefs.sound_enabled = false;
  rig.gameStarts();
  rig.listen(1500);
  music.ownDeath();
  rig.listen(500);
  // The next game has the new music: its capture is dropped under the fading tape.
  rig.menuReturns();
  rig.prefs.new_music = true;
  rig.gameStarts();
  EXPECT_EQ(music.tape.gs_e_ba, nullptr);
  rig.listen(1000);
  ASSERT_NE(music.tape.gs_e_ch, nullptr);
  // The old-style song again, and a death while the first tape still fades: the new tape
  // starts at the song's pitch and falls at its own pace, alone.
  rig.menuReturns();
  rig.prefs.new_music = false;
  rig.gameStarts();
  rig.listen(1500);
  ASSERT_NE(music.tape.gs_e_ch, nullptr);
  music.ownDeath();
  rig.listen(30);
  EXPECT_GT(pitch(rig.listen(500)), 0.8 * kOldSongHz);
  EXPECT_NEAR(pitch(rig.listen(500)), 0.8 * kOldSongHz, 40);
}

TEST_F(MusicTest, DeactivationSilencesAndActivationLeavesOneMenuLoop) {
  for (const double ms_before : {200.0, 800.0}) {  // In the intro, then in the loop.
    SCOPED_TRACE(ms_before);
    music.startMenuMusic();
    rig.listen(ms_before);
    rig.deactivate();
    // The intro would have ended in this time.
    EXPECT_EQ(rms(rig.listen(1500)), 0);
    rig.activate();
    EXPECT_EQ(music.mm_intro_ch, nullptr);
    rig.listen(30);
    const auto heard = rig.listen(2000);
    EXPECT_NEAR(pitch(heard), kLoopHz, 10);
    EXPECT_NEAR(rms(heard), kToneRms, 0.02);  // Two loops would sound louder or cancel.
  }
}

TEST_F(MusicTest, ActivationStartsTheGameSongOverAndTheBoostLoopSilent) {
  rig.gameStarts();
  rig.listen(1500);
  const int song = music.gs_v;
  rig.deactivate();
  EXPECT_EQ(rms(rig.listen(1000)), 0);
  rig.activate();
  EXPECT_EQ(music.gs_v, song);
  ASSERT_NE(music.gs_n_ch, nullptr);
  ASSERT_NE(rig.boost.bs_ch, nullptr);
  rig.listen(30);
  EXPECT_NEAR(music.gs_n_ch->positionMs(), 30, 15);
  const auto heard = rig.listen(1000);
  EXPECT_NEAR(pitch(heard), songHz(song), 10);
  EXPECT_NEAR(rms(heard), music.st_gs * kToneRms, 0.01);  // The boost loop adds nothing.
}

}  // namespace
}  // namespace audio_rig
