#pragma once

#include <array>
#include <memory>

#include "audio/boost_loop.hpp"
#include "audio/sound_files.hpp"
#include "audio/tape_stop.hpp"
#include "core/frame_clock.hpp"
#include "core/preferences.hpp"
#include "core/words.hpp"
#include "platform/sound.hpp"
#include "zembo/random.hpp"

namespace audio {

/// The menu tune (an intro that runs into a loop) and the game songs, one after another, with
/// their death endings: a fade with the new music, a tape stop with the old-style song. Its
/// frame step: step (step 4, before the whole ticks). It starts and ends the boost loop with the
/// game songs.
class Music {
 public:
  struct Links {
    const SoundFiles& files;
    const core::Preferences& prefs;
    const core::Words& words;
    const core::FrameClock& clock;
    zembo::Random& random;
    BoostLoop& boost;
  };
  static constexpr int kSongs = 8;     ///< The song files "songs/1" to "songs/8".
  static constexpr int kOldSong = -1;  ///< gs_v of the old-style song.
  static constexpr int kNoSong = -2;   ///< gs_v before the first pick.
  static constexpr int kSongTimes = 300;

  explicit Music(const Links& links);
  Music(const Music&) = delete;
  Music& operator=(const Music&) = delete;
  /// Silences every channel, so that no completion or sample request reaches a gone Music.
  ~Music();

  /// A game starts: the next song when music is on, the boost loop when sound is on.
  void startGameAudio();
  /// Picks the next song and plays it once from its start; its end starts the next.
  void startGameSong();
  /// The game ends: the song and the boost loop stop, the fade ends.
  void stopGameMusic();
  /// The own snake died with the new music: the song fades out, the boost loop stops.
  void fadeGameMusic();
  /// slowdownGameMusic_1: the own snake died with the old-style song: the tape stop begins.
  void slowdownGameMusic();
  /// Ends the tape stop at once.
  void destroyMusicSlowdown() { tape.destroy(); }
  /// The own snake died: a fade with the new music, else the tape stop and then the stop.
  void ownDeath();
  /// The menu tune from its intro, when music is on.
  void startMenuMusic();
  /// Silences the menu tune.
  void stopMenuMusic();
  /// Step 4: the capture of the old-style song and the fade.
  void step();
  /// onStageDeactivate's part: the tape stop ends; the boost loop, the menu tune (intro
  /// included) and the song stop and are remembered.
  void deactivate();
  /// onStageActive's part: what deactivate stopped plays again from its start; a stopped intro
  /// gives way to the loop.
  void activate();

  int gs_v = kNoSong;                          ///< Index of the current song: 0..7, or kOldSong.
  std::array<double, kSongTimes> gs_ltm{};     ///< When each song was last picked, ms; 0 never.
  double gs_dur = 0;                           ///< How long the last song played, s.
  std::shared_ptr<platform::Sound> gs_n_s;     ///< The current song's sound.
  std::shared_ptr<platform::Channel> gs_n_ch;  ///< Its channel; none when no song plays.
  double gs_n_v = 0;                           ///< The current song's volume from the song table.
  double gs_vol = 0;                           ///< The song's volume now.
  double st_gs = 0;                            ///< The volume given to its channel.
  bool fgm = false;                            ///< The song fades out.
  TapeStop tape;                               ///< Capture and slowdown of the old-style song.
  std::shared_ptr<platform::Sound> menu_intro_wav, menu_wav;  ///< Made at their first use.
  std::shared_ptr<platform::Channel> mm_intro_ch, mm_ch;      ///< Intro and loop channels.

 private:
  /// getNextGameSong: the next index, with its sound made and its volume taken.
  void pickNextSong();
  /// The choice rule alone: a random start, the song after a long one, or the same again.
  [[nodiscard]] int chooseIndex();
  /// The current song from its start, once; its end leads to gameSongDone.
  void playSong(double volume);
  /// A song played to its end: the next one follows.
  void gameSongDone();
  /// The intro ended: the loop follows it.
  void menuMusicIntroComplete();
  /// The menu loop from its start, without end.
  void playMenuLoop();

  Links links_;
};

}  // namespace audio
