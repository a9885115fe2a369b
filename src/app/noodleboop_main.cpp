// The entry: reads the command line, opens the window and the platform's services, makes
// `Main` and runs the loop until the window closes.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/main.hpp"
#include "net/service.hpp"
#include "paint/colour.hpp"
#include "paint/png.hpp"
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
#include "platform/desktop/window.hpp"

namespace {

namespace desktop = platform::desktop;

constexpr std::uint32_t kMenuBlueViolet = 0x2E2A6B;  // Behind the menu until its backdrop shows.

/// The game's assets lie beside the program; without them there is nothing to show.
bool haveAssets(const std::filesystem::path& folder) {
  // The error_code overload keeps a missing folder or a refused lookup from throwing: either
  // simply gives false.
  std::error_code error;
  return std::filesystem::is_directory(folder / "library", error);
}

/// The window shows the application icon of the asset library, when it is there.
void giveIcon(desktop::Window& window, const std::filesystem::path& assets) {
  std::optional<paint::Bitmap> icon =
      paint::loadPng((assets / "library" / "app_icon.png").string());
  // A missing or unreadable icon is no error; the window keeps the icon it has.
  if (!icon) return;
  // Bitmaps hold premultiplied pixels, so they are converted in place before the window gets them.
  std::ranges::transform(icon->pixels, icon->pixels.begin(), paint::straight);
  window.setIcon(icon->width, icon->height, icon->pixels);
}

int run(const desktop::Options& options) {
  const net::ServiceSettings service =
      options.service ? net::loadServiceFile(*options.service) : net::ServiceSettings{};

  const desktop::Environment environment = desktop::processEnvironment();
  desktop::DesktopFiles files(environment);
  // Checked before the window opens, so a failed start leaves only a message and exit code 1.
  if (!haveAssets(files.assetDirectory())) {
    std::fprintf(stderr, "noodleboop: the game's assets are missing from %s\n",
                 files.assetDirectory().string().c_str());
    return 1;
  }

  const desktop::DeviceProfile& profile = *desktop::findDeviceProfile(options.device);
  // Either option turns the trace on; `dev` also clears final_build and shows the renderer's
  // statistics below.
  desktop::StderrTrace trace(options.trace || options.dev);
  desktop::SteadyClock clock;
  desktop::LoopTimers timers(clock);
  desktop::Window window({.width = options.width, .height = options.height}, profile);
  giveIcon(window, files.assetDirectory());
  desktop::DesktopSystem system(profile);
  const std::unique_ptr<desktop::JsonStore> store =
      desktop::JsonStore::open(desktop::storePath(environment), trace);
  const std::unique_ptr<platform::SoundDevice> sound = desktop::openSoundDevice(trace);
  desktop::AsioSockets sockets;
  desktop::CurlDownloader downloader({.ca_file = service.ca_file.string()});

  core::BuildFlags flags;
  flags.final_build = !options.dev;
  flags.is_android = profile.is_android;
  flags.is_kindle = profile.is_kindle;
  flags.gnsh = options.generator;

  // The host refers to the objects above without owning them. They are declared before `main`, so
  // they are destroyed after it and stay valid through its destructor.
  const app::Host host{window, clock,   timers, store.get(), trace,      system,
                       files,  &window, *sound, sockets,     downloader, service};
  app::Main main(host, flags, {}, std::random_device{}());
  main.renderer.background = kMenuBlueViolet;
  main.renderer.show_stats = options.dev;

  // Runs for each frame the window reports. The scene is built once, at the first frame with a
  // width and height above zero; until then the frame does nothing more. The lambda captures
  // locals by reference, which works because the loop runs inside this function.
  window.on_frame = [&](const platform::FrameEvent& frame) {
    // The scene waits for the stage's first real size.
    if (!main.built() && window.width() > 0 && window.height() > 0) main.rootCreated();
    if (!main.built()) return;
    // The step runs even for a frame that is not visible, so the game goes on while drawing is
    // skipped.
    main.oef();
    if (frame.visible) main.draw();
  };

  desktop::Loop loop(window, timers, clock);
  loop.addPoller([&] {
    sockets.poll();
    downloader.poll();
  });
  const int exit_code = loop.run();
  // Called once the loop has ended, while the store and the file services are still alive.
  main.flushSettings();
  return exit_code;
}

}  // namespace

int main(int argc, char** argv) {
  const desktop::CommandLine command_line = desktop::parseCommandLine(argc, argv);
  if (!command_line.output.empty()) std::fputs(command_line.output.c_str(), stdout);
  if (!command_line.error.empty()) std::fprintf(stderr, "%s\n", command_line.error.c_str());
  // Without options there is nothing to run: the parser has already chosen the exit code, and its
  // text has just gone to stdout or stderr.
  if (!command_line.options) return command_line.exit_code;
  try {
    return run(*command_line.options);
  } catch (const std::exception& error) {
    // An exception from start-up or the loop ends here as one line on stderr and exit code 1,
    // after run() has unwound its objects.
    std::fprintf(stderr, "noodleboop: %s\n", error.what());
    return 1;
  }
}
