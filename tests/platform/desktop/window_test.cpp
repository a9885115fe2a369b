/*
 * Drives a real window and its loop by pushing SDL events, running a few frames and comparing what
 * the callbacks logged. A test calls open() first; the device profile named there decides how the
 * mouse, minimising and turns are treated. EventLog then hooks the window's callbacks except
 * on_frame, which runFrames() takes for itself. Pushed events wait in SDL's queue until the loop
 * runs, so a whole gesture can be queued and handled within one frame.
 */
#include "platform/desktop/window.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/desktop_system.hpp"
#include "platform/desktop/loop.hpp"
#include "platform/desktop/steady_clock.hpp"
#include "support/platform/keep_drivers_loaded.hpp"

namespace platform::desktop {
namespace {

/// A real window on SDL's offscreen driver, which needs no display server, and its loop.
class WindowTest : public testing::Test {
 protected:
  void open(std::string_view device, int width = 320, int height = 240) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
      window_ = std::make_unique<Window>(WindowSettings{.width = width, .height = height},
                                         *findDeviceProfile(device));
    } catch (const std::runtime_error& error) {
      GTEST_SKIP() << error.what();
    }
    fakes::keepDriversLoaded();
    loop_ = std::make_unique<Loop>(*window_, timers_, clock_);
  }
  /// Runs the loop for `count` frames; returns the frames it delivered.
  std::vector<FrameEvent> runFrames(int count) {
    std::vector<FrameEvent> frames;
    // The handler refers to locals of this call, so it is valid only until runFrames returns. A
    // later run needs a handler of its own, which calling runFrames again installs.
    window_->on_frame = [&, count](const FrameEvent& frame) {
      frames.push_back(frame);
      if (static_cast<int>(frames.size()) == count) loop_->quit();
    };
    EXPECT_EQ(loop_->run(), 0);
    return frames;
  }
  // SDL copies the event into its queue, so passing a local is enough. It returns 1 only when the
  // event was queued; 0 means that a filter dropped it.
  static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  // Positions are in window pixels. SDL_Event is a union, so the type decides which member may be
  // filled: motion and button events keep x and y in different places.
  static SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
    }
    return event;
  }
  // Unlike the mouse, SDL gives finger positions as fractions of the window: 0.5 across a window
  // 320 wide is pixel 160.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
  }
  static SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
  }
  // Only the keycode is filled in and the scancode stays zero, so the codes that the tests expect
  // can only come from the keycode.
  static SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    return event;
  }

  SteadyClock clock_;
  LoopTimers timers_{clock_};
  std::unique_ptr<Window> window_;
  std::unique_ptr<Loop> loop_;
};

/// Logs stage events as short words, to compare their order.
struct EventLog {
  // The handlers keep a pointer to this log, so it must neither move nor be destroyed while the
  // window can still call them. Positions are cut to whole pixels to keep the lines exact.
  explicit EventLog(Window& window) {
    auto point = [](const TouchEvent& touch) {
      return std::to_string(touch.id) + "@" + std::to_string(static_cast<int>(touch.x)) + "," +
             std::to_string(static_cast<int>(touch.y)) + (touch.canceled ? " canceled" : "");
    };
    window.on_touch_begin = [=, this](const TouchEvent& touch) {
      lines.push_back("begin " + point(touch));
    };
    window.on_touch_move = [=, this](const TouchEvent& touch) {
      lines.push_back("move " + point(touch));
    };
    window.on_touch_end = [=, this](const TouchEvent& touch) {
      lines.push_back("end " + point(touch));
    };
    auto at = [](const MouseEvent& mouse) {
      return std::to_string(static_cast<int>(mouse.x)) + "," +
             std::to_string(static_cast<int>(mouse.y));
    };
    window.on_mouse_down = [=, this](const MouseEvent& mouse) {
      lines.push_back("down " + at(mouse));
    };
    window.on_mouse_move = [=, this](const MouseEvent& mouse) {
      lines.push_back("over " + at(mouse));
    };
    window.on_mouse_up = [=, this](const MouseEvent& mouse) { lines.push_back("up " + at(mouse)); };
    window.on_key_down = [this](const KeyEvent& key) {
      lines.push_back("key " + std::to_string(key.code));
    };
    window.on_activate = [this] { lines.emplace_back("activate"); };
    window.on_deactivate = [this] { lines.emplace_back("deactivate"); };
    // Reads the orientation from the window during the event, so the logged turn also shows that
    // the window had updated it before it sent the resize.
    window.on_resize = [this, &window](const ResizeEvent& resize) {
      lines.push_back("resize " + std::to_string(resize.width) + "x" +
                      std::to_string(resize.height) + " turn " +
                      std::to_string(static_cast<int>(window.orientation())));
    };
    // None of the expected logs holds a "device turn" line: a turn that the program asked for must
    // show up as a resize alone.
    window.on_orientation_change = [this](Orientation turn) {
      lines.push_back("device turn " + std::to_string(static_cast<int>(turn)));
    };
  }
  std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

TEST_F(WindowTest, OpensAGlEs3WindowThatDrawsAndRunsPacedFramesWithTimersAndPollers) {
  open("desktop");
  const GlInfo& gl = window_->glInfo();
  EXPECT_EQ(gl.stencil_bits, 8);
  if (gl.software) {
    EXPECT_EQ(gl.samples, 0) << gl.renderer;
  }
  EXPECT_LE(gl.samples, 16);
  EXPECT_EQ(window_->width(), 320);
  EXPECT_EQ(window_->height(), 240);
  EXPECT_DOUBLE_EQ(window_->pixelScale(), 1.0);
  EXPECT_EQ(window_->orientation(), Orientation::kTurnedRight) << "wider than tall";
  EXPECT_LE(window_->frameRate(), 120);

  int polls = 0;
  loop_->addPoller([&] { ++polls; });
  double timer_ms = -1;
  timers_.after(20, [&] { timer_ms = clock_.now(); });
  const double started_ms = clock_.now();

  // Each frame clears to a colour of its own and reads it back.
  using ClearColor = void (*)(float, float, float, float);
  using Clear = void (*)(unsigned);
  using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
  // The GL functions are looked up at run time, so the test need not link a GL library. The lookup
  // needs the context that came with the window.
  auto clear_color = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
  auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
  auto read_pixels = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
  ASSERT_TRUE(clear_color && clear && read_pixels);
  std::vector<FrameEvent> frames;
  std::vector<unsigned> reds;
  window_->on_frame = [&](const FrameEvent& frame) {
    frames.push_back(frame);
    // The frame is already counted here, so the six frames clear to reds from 0.1 to 0.6. A stale
    // or skipped clear would read back as another frame's value.
    const float red = static_cast<float>(frames.size()) / 10.0F;
    clear_color(red, 0.5F, 0.0F, 1.0F);
    clear(0x4000);  // GL_COLOR_BUFFER_BIT
    unsigned char pixel[4] = {};
    read_pixels(0, 0, 1, 1, 0x1908, 0x1401, pixel);  // GL_RGBA, GL_UNSIGNED_BYTE
    reds.push_back(pixel[0]);
    if (frames.size() == 6) loop_->quit();
  };
  EXPECT_EQ(loop_->run(), 0);

  ASSERT_EQ(frames.size(), 6u);
  const double interval_ms = 1000 / window_->frameRate();
  // Starts at the second frame, since each is compared with the one before. The spacing has a
  // lower bound only, so a slow machine does not fail the test.
  for (std::size_t n = 1; n < frames.size(); ++n) {
    EXPECT_TRUE(frames[n].visible);
    EXPECT_GE(frames[n].now_ms - frames[n - 1].now_ms, interval_ms) << "frame " << n;
  }
  // Red is read back as a byte, so a step of 0.1 is 25.5: frame 1 cleared to 0.2 and reads 51. The
  // tolerance of 1 takes up the rounding of the halves.
  for (std::size_t n = 0; n < reds.size(); ++n) {
    EXPECT_NEAR(reds[n], (n + 1) * 25.5, 1.0) << "frame " << n;
  }
  EXPECT_GE(timer_ms - started_ms, 20);
  EXPECT_GE(polls, 6);
}

TEST_F(WindowTest, SigintAndSigtermEndTheLoopCleanly) {
  for (int signal : {SIGINT, SIGTERM}) {
    open("desktop");
    int frames = 0;
    window_->on_frame = [&](const FrameEvent&) {
      // std::raise returns after the signal handler has run on this same thread, so the signal has
      // arrived by the end of frame 2. The loop must then stop before a third frame.
      if (++frames == 2) std::raise(signal);
      if (frames == 100) loop_->quit();  // Only if the signal went astray.
    };
    EXPECT_EQ(loop_->run(), 0) << signal;
    EXPECT_EQ(frames, 2) << signal;
    // The loop goes first because it was built on the window. The next pass opens a fresh pair for
    // the other signal.
    loop_.reset();
    window_.reset();
  }
}

TEST_F(WindowTest, APollerMayRemoveItselfWhileItRuns) {
  open("desktop");
  int once = 0;
  int always = 0;
  Loop::PollerId self = 0;
  // The id is known only after addPoller returns, so the poller captures the variable by
  // reference. It is set by the time the loop first runs the poller.
  self = loop_->addPoller([&] {
    ++once;
    loop_->removePoller(self);
  });
  // Added after the poller that removes itself, this one must keep running although the entry
  // before it disappears in the middle of a round.
  loop_->addPoller([&] { ++always; });
  runFrames(3);
  EXPECT_EQ(once, 1);
  EXPECT_GE(always, 3);
}

TEST_F(WindowTest, ClosingTheWindowEndsTheLoopBeforeAnotherFrame) {
  open("desktop");
  int frames = 0;
  window_->on_frame = [&](const FrameEvent&) {
    if (++frames == 100) loop_->quit();  // Only if the close went astray.
  };
  // Queued before the loop starts, so the close must be handled before the first frame is
  // delivered.
  push(windowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_EQ(loop_->run(), 0);
  EXPECT_EQ(frames, 0);
}

TEST_F(WindowTest, KeepAwakeHoldsOffTheScreenSaverOnlyWhenAskedFor) {
  open("desktop");
  DesktopSystem system(*findDeviceProfile("desktop"));
  // SDL disables the screen saver by default, so finding it enabled shows that the setup up to
  // here has allowed it again.
  EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "the desktop build does not keep the screen awake";
  system.setKeepAwake(true);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  system.setKeepAwake(false);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(WindowTest, OnTheDesktopTheMouseIsAMouseAndFingersAreTouches) {
  open("desktop");
  EventLog log(*window_);
  push(mouse(SDL_MOUSEMOTION, 10, 20));
  push(mouse(SDL_MOUSEBUTTONDOWN, 160, 120));
  push(mouse(SDL_MOUSEBUTTONUP, 161, 121));
  // SDL's finger ids are replaced by numbers counted from 1 in order of touching: 77 becomes 1 and
  // 78 becomes 2. The position is 0.5 * 320 = 160 and 0.25 * 240 = 60.
  push(finger(SDL_FINGERDOWN, 77, 0.5F, 0.25F));
  push(finger(SDL_FINGERDOWN, 78, 0.25F, 0.5F));
  push(finger(SDL_FINGERMOTION, 77, 0.75F, 0.25F));
  push(finger(SDL_FINGERUP, 77, 0.75F, 0.5F));
  push(finger(SDL_FINGERUP, 78, 0.25F, 0.5F));
  // Keys are reported with browser key codes, not SDL's: SDLK_q is 113 but arrives as 81, and the
  // left arrow as 37. Space is 32 in both.
  push(key(SDL_KEYDOWN, SDLK_SPACE));
  push(key(SDL_KEYDOWN, SDLK_q));
  push(key(SDL_KEYDOWN, SDLK_F1));  // Not a key the game knows.
  push(key(SDL_KEYDOWN, SDLK_LEFT));
  push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));  // No deactivation on the desktop.
  runFrames(1);
  EXPECT_EQ(log.lines, (Lines{"over 10,20", "down 160,120", "up 161,121", "begin 1@160,60",
                              "begin 2@80,120", "move 1@240,60", "end 1@240,120", "end 2@80,120",
                              "key 32", "key 81", "key 37"}));
}

TEST_F(WindowTest, OnAPhoneTheMouseIsOneFingerAndMinimisingDeactivatesAndCancelsTouches) {
  open("android-phone");
  EventLog log(*window_);
  push(mouse(SDL_MOUSEMOTION, 5, 5));  // No finger down: nothing.
  push(mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
  push(mouse(SDL_MOUSEMOTION, 110, 60));
  push(mouse(SDL_MOUSEBUTTONUP, 120, 70));
  // This press and the finger below are both still held when the window is minimised, so two
  // touches have to be cancelled. Numbers are not reused: the second press is touch 2 and the
  // finger touch 3.
  push(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  push(finger(SDL_FINGERDOWN, 5, 0.5F, 0.5F));
  push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  push(finger(SDL_FINGERUP, 5, 0.5F, 0.5F));  // Already ended by the cancel.
  push(mouse(SDL_MOUSEBUTTONUP, 10, 10));
  const auto hidden = runFrames(2);
  // The cancelled touches end at 0,0, the newest first, and before "deactivate", so the game sees
  // no open touch once it is inactive. The late releases add no second end.
  EXPECT_EQ(log.lines,
            (Lines{"begin 1@100,50", "move 1@110,60", "end 1@120,70", "begin 2@10,10",
                   "begin 3@160,120", "end 3@0,0 canceled", "end 2@0,0 canceled", "deactivate"}));
  ASSERT_EQ(hidden.size(), 2u);
  EXPECT_FALSE(hidden[1].visible) << "a hidden window keeps its frames, without drawing";

  log.lines.clear();
  // Both events say that the window is back, yet only one "activate" may follow.
  push(windowEvent(SDL_WINDOWEVENT_RESTORED));
  push(windowEvent(SDL_WINDOWEVENT_SHOWN));
  const auto shown = runFrames(1);
  EXPECT_EQ(log.lines, (Lines{"activate"}));
  EXPECT_TRUE(shown.at(0).visible);
}

TEST_F(WindowTest, AnAskedForTurnTurnsThePhonesWindowAndSendsAResize) {
  open("android-phone");
  EventLog log(*window_);
  // The window opened at 320x240, so turning upright swaps the sides to 240x320. The frames run
  // afterwards let the loop deliver the resize before the next turn is asked for.
  window_->setOrientation(Orientation::kUpright);
  runFrames(2);
  EXPECT_EQ(window_->width(), 240);
  EXPECT_EQ(window_->height(), 320);
  window_->requestOrientation(Orientation::kTurnedLeft);
  runFrames(2);
  // From kTurnedLeft to kTurnedRight the size stays 320x240, but a resize is still expected, as
  // the last logged line shows with its new turn.
  window_->setOrientation(Orientation::kTurnedRight);  // The same shape, turned over.
  runFrames(2);
  EXPECT_EQ(log.lines,
            (Lines{"resize 240x320 turn 0", "resize 320x240 turn 3", "resize 320x240 turn 1"}));
  EXPECT_EQ(window_->safeAreaTopInset(), 0.0);
  EXPECT_EQ(window_->screen().dpi, 420);
}

TEST_F(WindowTest, TheDesktopIgnoresTurnsAndTheIphoneReportsItsNotchInStagePixels) {
  open("desktop");
  EventLog log(*window_);
  window_->setOrientation(Orientation::kUpright);
  runFrames(2);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(window_->orientation(), Orientation::kTurnedRight);
  EXPECT_GT(window_->screen().full_width, 0);
  window_.reset();
  loop_.reset();

  // Taller than wide, so this window starts upright, whereas the default 320x240 starts turned
  // right.
  open("iphone", 240, 480);
  const DeviceProfile& iphone = *findDeviceProfile("iphone");
  EXPECT_EQ(window_->orientation(), Orientation::kUpright);
  // The profile gives the notch in units of the device's own screen, so it is scaled by the stage
  // width over the screen width, here 240 / screen_width.
  EXPECT_DOUBLE_EQ(*window_->safeAreaTopInset(), iphone.notch_inset * 240.0 / iphone.screen_width);
  EXPECT_EQ(window_->productName(), std::string(iphone.product_name));
  window_->setOrientation(Orientation::kTurnedRight);  // iOS does not force turns.
  EXPECT_EQ(window_->orientation(), Orientation::kUpright);
}

}  // namespace
}  // namespace platform::desktop
