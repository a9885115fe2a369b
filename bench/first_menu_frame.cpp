// The game as its entry starts it, on the desktop platform, until its first menu frame is
// shown: then that frame's time and the resident memory, and the game closes.
#include <cstdio>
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

int run() {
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
  window.on_frame = [&](const platform::FrameEvent& frame) {
    if (!main.built() && window.width() > 0 && window.height() > 0) main.rootCreated();
    if (!main.built()) return;
    main.oef();
    if (frame.visible) {
      main.draw();
      drawn = true;
    }
  };
  desktop::Loop loop(window, timers, clock);
  // The loop presents a drawn frame after the frame event; the next turn sees it shown.
  loop.addPoller([&] {
    if (!drawn) return;
    drawn = false;
    bench::reportFirstFrame();
    loop.quit();
  });
  return loop.run();
}

}  // namespace

int main() {
  try {
    return run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "noodleboop-first-frame: %s\n", error.what());
    return 1;
  }
}
