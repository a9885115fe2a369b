/*
 * Moves the game's flags between menu, game and game over. Ending a game only stamps dead_mtm and
 * tells the callbacks; the step after death waits out the delay, runs jcfr down to 0 and then
 * resets the game. While dead_mtm is not -1, a second end is ignored and the blend towards the
 * game stands still.
 */
#include "core/lifecycle.hpp"

namespace core {
namespace {

constexpr double kReturnDelayMs = 1800;
constexpr double kAtOnceMs = 5000;  // An end this far in the past starts the return at once.
constexpr double kBlendInTicks = 100;
constexpr double kSkinBlendInTicks = 90;
constexpr double kBlendOutTicks = 120;
constexpr int kReviewAfterPlays = 3;
constexpr double kReviewWorstGapMs = 500;

// Without this shift, an online end at ctm 4999 set back by 5000 would give -1 and read as no end
// at all.
double storedEnd(double ms) { return ms == -1 ? -2 : ms; }

}  // namespace

void Lifecycle::setPlaying(bool on, bool real) {
  GameState& s = links_.state;
  if (on && real) {
    s.really_playing = true;
    on_touch_delay(0);
  } else {
    s.really_playing = false;
    on_touch_delay(2);
  }
  // The touch delay and really_playing are set on each call, but the rest runs only on a change,
  // so a repeated call neither restarts gstm nor counts another play.
  if (s.playing == on) return;
  s.playing = on;
  if (on) {
    s.gstm = links_.clock.ctm;
    s.w_etm = 0;
    if (real) ++s.plays;
    on_game_view_on();
    if (!s.choosing_skin) on_game_audio_on();
  } else if (!s.ending_skin) {
    on_menu_audio_on();
  }
}

void Lifecycle::endSinglePlayer() {
  GameState& s = links_.state;
  if (s.deathPending()) return;
  on_final_scores();
  s.dead_mtm = storedEnd(links_.clock.ctm);
  s.want_ad = true;
  on_menu_restored();
}

void Lifecycle::endMultiplayer(bool delayed) {
  GameState& s = links_.state;
  if (s.deathPending()) return;
  links_.trace.write("really ending multiplayer");
  if (links_.world.snake) on_final_scores();
  s.dead_mtm = storedEnd(delayed ? links_.clock.ctm : links_.clock.ctm - kAtOnceMs);
  s.want_ad = true;
  on_menu_restored();
  s.want_close_socket = true;
  links_.clock.resetLag();
  on_online_ended();
}

void Lifecycle::resetGame() {
  GameState& s = links_.state;
  if (s.connected) {
    s.connected = false;
    links_.trace.write("disconnecting in resetGame");
  }
  on_close_sockets();
  s.want_close_socket = false;
  on_clear_display();
  s.dead_mtm = -1;
  links_.world.reset();
  s.connected = false;
  links_.clock.wfpr = false;
  links_.clock.lagging = false;
  setPlaying(false);
  s.single_player = false;
  links_.view.camera_ring.clear();
  links_.clock.resetLag();
  links_.view.gsc = View::kResetZoom;
  on_reset_tail();
}

void Lifecycle::stepBlendIn() {
  GameState& s = links_.state;
  if (!s.playing) return;
  if (s.jcfr < 1 && !s.deathPending()) {
    s.jcfr += links_.clock.vfr / kBlendInTicks;
    // On the skin screen both rates add up, so the blend takes about 47 ticks instead of 100.
    if (s.choosing_skin) s.jcfr += links_.clock.vfr / kSkinBlendInTicks;
    if (s.jcfr >= 1) s.jcfr = 1;
  }
  on_blend(s.jcfr, false);
}

void Lifecycle::stepAfterDeath() {
  GameState& s = links_.state;
  if (!s.deathPending() || links_.clock.ctm - s.dead_mtm <= kReturnDelayMs) return;
  if (!s.choosing_skin && s.want_ad) {
    s.want_ad = false;
    on_show_ad();
  }
  const double fall = links_.clock.vfrb / kBlendOutTicks;
  // Paced by whole ticks: a frame with vfrb 0 leaves jcfr alone, and 120 ticks take it from 1 to
  // 0, or 60 on the skin screen.
  s.jcfr -= fall;
  if (s.choosing_skin) s.jcfr -= fall;
  if (s.jcfr <= 0) {
    reviewPrompt();
    s.jcfr = 0;
    s.dead_mtm = -1;
    // resetGame calls this again, but then finds playing already off, so the menu audio is not
    // started twice.
    setPlaying(false);
    on_menu_returned();
    resetGame();
  }
  on_blend(s.jcfr, true);
}

void Lifecycle::reviewPrompt() {
  GameState& s = links_.state;
  if (!s.allowed_to_rate || s.rated || s.plays < kReviewAfterPlays ||
      s.w_etm >= kReviewWorstGapMs || !review_supported()) {
    return;
  }
  s.rated = true;
  links_.settings.setSo("rated", std::string("1"), links_.clock.ctm);
  on_request_review();
}

}  // namespace core
