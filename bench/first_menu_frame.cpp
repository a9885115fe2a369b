// The game as its entry starts it, on the desktop platform, until its first menu frame is
// shown: then that frame's time and the resident memory, and the game closes. With --play it
// goes on: the menu for two seconds, then Play offline pressed and two seconds of the game, and
// prints the longest gap between two frames in the menu, from the press on, and the second
// frame's, which makes what the first left for later.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "app/main.hpp"
#include "bench/first_frame.hpp"
#include "net/service.hpp"
#include "platform/desktop/asio_sockets.hpp"
#include "platform/desktop/curl_downloader.hpp"
#include "platform/desktop/desktop_system.hpp"
#include "platform/desktop/device_profiles.hpp"
#include "platform/desktop/file_system.hpp"
#include "platform/desktop/json_store.hpp"
#include "platform/desktop/loop.hpp"
#include "platform/desktop/loop_timers.hpp"
#include "platform/desktop/openal_sound_device.hpp"
#include "platform/desktop/options.hpp"
#include "platform/desktop/stderr_trace.hpp"
#include "platform/desktop/steady_clock.hpp"

namespace {

namespace desktop = platform::desktop;

constexpr std::uint32_t kMenuBlueViolet = 0x2E2A6B;
constexpr double kMenuMs = 2000;  // Of menu before Play is pressed, and of game after it.

/// The longest gaps between frames, ms, in each part of a --play run.
struct FrameGaps {
  double second = 0;  ///< From the first frame to the second.
  double menu = 0;    ///< Between later menu frames.
  double play = 0;    ///< From the press of Play on.
};

int run(bool play) {
  const net::ServiceSettings service;
  const desktop::Environment environment = desktop::processEnvironment();
  desktop::DesktopFiles files(environment);
  const desktop::DeviceProfile& profile = *desktop::findDeviceProfile("desktop");
  desktop::StderrTrace trace(false);
  desktop::SteadyClock clock;
  desktop::LoopTimers timers(clock);
  desktop::Window window({.width = 1280, .height = 720}, profile);
  desktop::DesktopSystem system(profile);
  const std::unique_ptr<desktop::JsonStore> store =
      desktop::JsonStore::open(desktop::storePath(environment), trace);
  const std::unique_ptr<platform::SoundDevice> sound = desktop::openSoundDevice(trace);
  desktop::AsioSockets sockets;
  desktop::CurlDownloader downloader({.ca_file = service.ca_file.string()});

  core::BuildFlags flags;
  flags.is_android = profile.is_android;
  flags.is_kindle = profile.is_kindle;
  const app::Host host{window, clock,   timers, store.get(), trace,      system,
                       files,  &window, *sound, sockets,     downloader, service};
  app::Main main(host, flags, {}, 1);
  main.renderer.background = kMenuBlueViolet;

  bool drawn = false;
  bool reported = false;
  int frames = 0;
  double first_ms = 0;
  double last_ms = 0;
  double pressed_ms = 0;
  FrameGaps gaps;
  desktop::Loop* running = nullptr;
  window.on_frame = [&](const platform::FrameEvent& frame) {
    if (!main.built() && window.width() > 0 && window.height() > 0) main.rootCreated();
    if (!main.built()) return;
    const double now = clock.now();
    if (reported) {
      const double gap = now - last_ms;
      if (frames == 1) {
        gaps.second = gap;
      } else if (pressed_ms == 0) {
        gaps.menu = std::max(gaps.menu, gap);
      } else {
        gaps.play = std::max(gaps.play, gap);
      }
      if (pressed_ms == 0 && now - first_ms > kMenuMs) {
        pressed_ms = now;
        main.menu->offlinebtn->clicked();
      } else if (pressed_ms > 0 && now - pressed_ms > kMenuMs) {
        std::printf("second_frame_gap_ms %.1f menu_gap_ms %.1f play_gap_ms %.1f playing %d\n",
                    gaps.second, gaps.menu, gaps.play, main.state.playing ? 1 : 0);
        running->quit();
      }
    }
    last_ms = now;
    ++frames;
    main.oef();
    if (frame.visible) {
      main.draw();
      drawn = true;
    }
  };
  desktop::Loop loop(window, timers, clock);
  // The loop presents a drawn frame after the frame event; the next turn sees it shown.
  running = &loop;
  loop.addPoller([&] {
    if (!drawn || reported) return;
    drawn = false;
    bench::reportFirstFrame();
    reported = true;
    first_ms = clock.now();
    frames = 1;
    if (!play) loop.quit();
  });
  return loop.run();
}

}  // namespace

int main(int argc, char** argv) {
  const bool play = argc == 2 && std::strcmp(argv[1], "--play") == 0;
  if (argc > 2 || (argc == 2 && !play)) {
    std::fprintf(stderr, "usage: noodleboop-first-frame [--play]\n");
    return 2;
  }
  try {
    return run(play);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "noodleboop-first-frame: %s\n", error.what());
    return 1;
  }
}
