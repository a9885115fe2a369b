#pragma once

#include <functional>

#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/settings.hpp"
#include "core/view.hpp"
#include "core/world.hpp"
#include "platform/trace.hpp"

namespace core {

/// Starts and ends games and brings the app back to its menu: setPlaying, endSinglePlayer,
/// endMultiplayer and the world's side of resetGame. Its frame steps: stepBlendIn (step 34) and
/// stepAfterDeath (step 36); each checks its own condition.
class Lifecycle {
 public:
  struct Links {
    GameState& state;
    World& world;
    View& view;
    FrameClock& clock;
    Settings& settings;
    platform::Trace& trace;
  };
  explicit Lifecycle(const Links& links) : links_(links) {}

  /// Switches the game view on or off; `real` marks a real game (online or offline).
  void setPlaying(bool on, bool real = false);
  /// Ends the offline game once (the own snake died).
  void endSinglePlayer();
  /// Ends the online game once; `delayed` (a death) lets the menu return 1,800 ms later.
  void endMultiplayer(bool delayed);
  /// Returns the game-dependent state to its menu values.
  void resetGame();
  /// Step 34: the menu-to-game blend, while playing.
  void stepBlendIn();
  /// Step 36: after a death, the blend back to the menu and at its end the reset.
  void stepAfterDeath();

  // What the other floors do at these points; Main wires them.
  std::function<void(int frames)> on_touch_delay = [](int) {};  ///< setTouchDelay.
  std::function<void()> on_game_view_on = [] {};                ///< endBubbles, setMapOnTopOrNot.
  std::function<void()> on_game_audio_on = [] {};               ///< stopMenuMusic, startGameAudio.
  std::function<void()> on_menu_audio_on = [] {};               ///< stopGameMusic, startMenuMusic.
  std::function<void()> on_final_scores = [] {};                ///< handleFinalScores.
  std::function<void()> on_menu_restored = [] {};  ///< The menu stands enabled, invisible.
  std::function<void()> on_online_ended = [] {};   ///< boosting = false.
  std::function<void()> on_close_sockets = [] {};  ///< Reset step 1: both sockets, the queue mode.
  std::function<void()> on_clear_display = [] {};  ///< Reset steps 2-4: batches, HUD, input.
  std::function<void()> on_reset_tail = [] {};  ///< Reset steps 8-10: arrival clocks, queue, teams.
  /// Each frame of a blend: jcfr, and whether the view is returning to the menu.
  std::function<void(double jcfr, bool returning)> on_blend = [](double, bool) {};
  std::function<void()> on_show_ad = [] {};  ///< The showAd host hook.
  std::function<bool()> review_supported = [] { return false; };
  std::function<void()> on_request_review = [] {};
  std::function<void()> on_menu_returned = [] {};  ///< The minimap is hidden.

 private:
  void reviewPrompt();

  Links links_;
};

}  // namespace core
