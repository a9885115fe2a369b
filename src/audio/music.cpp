#include "audio/music.hpp"

#include <algorithm>
#include <string>

#include "zembo/to_int.hpp"

namespace audio {
namespace {

// The songs and the menu tune last long: they are streamed, never decoded whole.
constexpr std::string_view kOldSongSound = "library/gs_old";
constexpr std::string_view kMenuIntroSound = "library/menu_intro_wav";
constexpr std::string_view kMenuLoopSound = "library/menu_wav";

/// gs_n_v: the volume of each song, the old-style song first.
constexpr std::array<double, Music::kSongs + 1> kSongVolumes = {0.65, 0.4, 0.4, 0.31, 0.4,
                                                                0.35, 0.4, 0.4, 0.4};
constexpr double kIndiaSong = 3;
constexpr double kIndiaChance = 0.63;
constexpr double kLongSongS = 10;               // A song that played longer than this gives way.
constexpr double kNextSongChance = 0.5;         // Then, this often, the song after it comes.
constexpr double kRestMs = 600'000;             // Else a song that rested this long.
constexpr std::size_t kSlowdownBytes = 65'536;  // Less captured than this: no tape stop.
constexpr double kFadeFactor = 0.98;            // The fade, per frame of the loop.
constexpr double kFadeStep = 0.001;

/// The song after `index`; 7 and the old-style song wrap to 0.
int after(int index) { return index < 0 || index + 1 >= Music::kSongs ? 0 : index + 1; }

std::string songName(int index) { return "songs/" + std::to_string(index + 1); }

}  // namespace

Music::Music(const Links& links) : tape(links.files.device()), links_(links) {}

Music::~Music() {
  stopAndDrop(gs_n_ch);
  stopAndDrop(mm_intro_ch);
  stopAndDrop(mm_ch);
}

void Music::startGameAudio() {
  if (links_.prefs.music_enabled) startGameSong();
  links_.boost.start();
}

void Music::startGameSong() {
  pickNextSong();
  gs_dur = 0;
  gs_vol = gs_n_v;
  playSong(gs_vol);
  fgm = false;
}

void Music::stopGameMusic() {
  if (gs_n_ch) {
    gs_dur = gs_n_ch->positionMs() / 1000;
    gs_n_ch->stop();
  }
  gs_n_ch.reset();
  links_.boost.drop();
  fgm = false;
}

void Music::fadeGameMusic() {
  if (gs_n_ch) fgm = true;
  links_.boost.drop();
}

void Music::slowdownGameMusic() {
  if (!links_.prefs.music_enabled || tape.capturedBytes() <= kSlowdownBytes) return;
  tape.start(gs_n_ch.get(), gs_vol);
}

void Music::ownDeath() {
  if (links_.prefs.new_music) {
    fadeGameMusic();
  } else {
    slowdownGameMusic();
    stopGameMusic();
  }
}

void Music::startMenuMusic() {
  stopMenuMusic();
  if (!links_.prefs.music_enabled) return;
  if (!menu_intro_wav) menu_intro_wav = links_.files.stream(kMenuIntroSound);
  mm_intro_ch = links_.files.play(menu_intro_wav, {});
  if (mm_intro_ch) mm_intro_ch->on_complete = [this] { menuMusicIntroComplete(); };
  if (!menu_wav) menu_wav = links_.files.stream(kMenuLoopSound);
}

void Music::stopMenuMusic() {
  stopAndDrop(mm_intro_ch);
  stopAndDrop(mm_ch);
}

void Music::step() {
  const core::Preferences& prefs = links_.prefs;
  if (tape.gs_b_ba && prefs.music_enabled && !prefs.new_music && gs_v == kOldSong && gs_n_s) {
    tape.captureFrom(*gs_n_s);
  }
  if (prefs.music_enabled && fgm) {
    gs_vol = std::max(0.0, gs_vol * kFadeFactor - kFadeStep);
    // The channel's volume setting follows the fade, so that a song started over by the
    // activation goes on from where the fade had come.
    st_gs = gs_vol;
    if (gs_n_ch) gs_n_ch->setVolume(st_gs);
    if (gs_vol == 0) stopGameMusic();
  }
}

void Music::deactivate() {
  tape.destroy();
  links_.boost.pause();
  // The intro stops too: the activation starts the loop in its place, so that no intro can run
  // into a second loop.
  for (const auto* channel : {&mm_intro_ch, &mm_ch, &gs_n_ch}) {
    if (*channel) (*channel)->stop();
  }
}

void Music::activate() {
  links_.boost.resume();
  if (mm_ch || mm_intro_ch) {
    stopAndDrop(mm_intro_ch);
    playMenuLoop();
  }
  if (gs_n_ch) playSong(st_gs);
}

void Music::pickNextSong() {
  const int prev = gs_v;
  int choice = chooseIndex();
  if (!links_.prefs.new_music) {
    choice = kOldSong;
    if (prev != kOldSong) tape.startCapture();
  } else {
    tape.dropCapture();
  }
  if (choice != prev) {
    gs_n_s = choice == kOldSong ? links_.files.stream(kOldSongSound)
                                : links_.files.stream(songName(choice));
    gs_n_v = kSongVolumes[choice + 1];
  }
  if (choice >= 0) gs_ltm[choice] = links_.clock.ctm;
  gs_v = choice;
}

int Music::chooseIndex() {
  zembo::Random& random = links_.random;
  const int prev = gs_v;
  if (gs_ltm[0] == 0 || prev == kNoSong) {
    if (links_.words.india && random.next() < kIndiaChance) return kIndiaSong;
    return zembo::toInt(random.next() * kSongs);
  }
  if (gs_dur <= kLongSongS) return prev;
  int choice = 0;
  if (random.next() < kNextSongChance) {
    choice = after(prev);
  } else {
    const int start = zembo::toInt(random.next() * kSongs);
    const double now = links_.clock.ctm;
    choice = start;
    for (int step = 1; step <= kSongs; ++step) {
      const int candidate = (start + step) % kSongs;
      if (candidate != prev && now - gs_ltm[candidate] > kRestMs) {
        choice = candidate;
        break;
      }
    }
  }
  return choice == prev ? after(prev) : choice;
}

void Music::playSong(double volume) {
  if (gs_n_ch) gs_n_ch->stop();
  gs_n_ch = links_.files.play(gs_n_s, {.volume = volume});
  st_gs = volume;
  if (gs_n_ch) gs_n_ch->on_complete = [this] { gameSongDone(); };
}

void Music::gameSongDone() {
  if (!gs_n_ch) return;
  gs_dur = gs_n_ch->positionMs() / 1000;
  gs_n_ch->stop();
  startGameSong();
}

void Music::menuMusicIntroComplete() {
  mm_intro_ch.reset();
  playMenuLoop();
}

void Music::playMenuLoop() {
  if (mm_ch) mm_ch->stop();
  if (!menu_wav) menu_wav = links_.files.stream(kMenuLoopSound);
  mm_ch = links_.files.play(menu_wav, {.loop = true});
}

}  // namespace audio
