// The four files of the web host (initial data with its server list, word filters, extra
// buttons, main-menu data) and the extra buttons' pictures, as the downloads hand them over, then
// what the menus do with them: the server choice, the name filter and the learn button.
//
// Input: one byte of switches, then one answer per download in the order they were asked for
// (word filters, extra buttons, main-menu data, initial data, then each picture): a byte (0
// the download succeeds, 1 it fails on input, else it fails otherwise) and its PART. Then
// for each ping socket, the PART of its bytes and a byte of ms that pass; then PARTs of player
// names for the name filter, until the input ends.
//
// Switch 1 wraps the main-menu data and switch 2 the initial data's advert field in the
// producer's checksum and scrambling, so that their records are reached; switch 4 readies the
// scene first; 8 is the Android build, 16 the Kindle build; 32 chooses "de" over "en".
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_input.hpp"
#include "game_rig.hpp"
#include "net/remote_files.hpp"
#include "support/net/fake_download.hpp"
#include "support/net/web_host_files.hpp"

namespace {

constexpr double kInitialDataDelayMs = 666;

struct Rig {
  fakes::FakeClock clock;
  fakes::FakeTimers timers{clock};
  fakes::FakeDownloader downloader;
  fakes::FakeSockets sockets;
  fuzz::QuietTrace trace;
  zembo::Random random{3};
  net::ServiceSettings service{.web_host = "https://host"};
  core::BuildFlags flags;
  core::GameState state;
  net::ServerList server_list{{sockets, clock, trace, random, state, service}};
  net::NameFilter name_filter;
  net::Options options;
  net::RemoteFiles files{
      {downloader, timers, trace, service, flags, state, server_list, name_filter, options}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in({data, size});
  Rig rig;
  const std::uint8_t switches = in.u8();
  rig.flags.is_android = (switches & 8) != 0;
  rig.flags.is_kindle = (switches & 16) != 0;
  rig.files.lang = (switches & 32) != 0 ? "de" : "en";
  std::string lang = rig.files.lang;
  net::LearnButtonValues learn;
  rig.files.on_main_menu_data = [&](const net::MainMenuData& menu) {
    for (const auto& step : menu.learn) (void)learn.apply(step, lang);
  };
  if ((switches & 4) != 0) rig.files.sceneReady();
  rig.files.start();
  rig.timers.advanceTo(kInitialDataDelayMs);

  int answered = 0;
  while (!in.done() && !rig.downloader.requests.empty()) {
    const std::uint8_t outcome = in.u8();
    std::string body = in.textPart();
    platform::Download download = std::move(rig.downloader.requests.front());
    rig.downloader.requests.erase(rig.downloader.requests.begin());
    const bool menu = download.url.ends_with("/i78704.txt");
    const bool initial = download.url.ends_with("/i80124m.txt");
    if (menu && (switches & 1) != 0) body = net_testing::menuFile(body, rig.service);
    if (initial && (switches & 2) != 0) {
      // The field of the build's adverts, then the rest as it came.
      const std::string adverts =
          net_testing::initialField(net_testing::advertField(body, rig.service));
      body = (rig.flags.is_android ? net_testing::initialField("") + adverts : adverts) + body;
    }
    if (outcome == 0) {
      download.on_done(std::move(body));
    } else {
      download.on_error(
          {outcome == 1 ? platform::DownloadFailure::kIo : platform::DownloadFailure::kStatus, 404,
           body});
    }
    if (++answered == 1) rig.timers.advanceTo(2 * kInitialDataDelayMs);
  }
  rig.files.sceneReady();

  // The cluster pings: each ping socket opens and is answered with the next part.
  for (const auto& socket : rig.sockets.made) {
    if (in.done()) break;
    socket->acceptConnection();
    const auto reply = in.part();
    socket->arrive(reply);
    rig.clock.now_ms += in.u8();
  }
  rig.timers.advanceTo(rig.clock.now_ms + 5000);
  rig.server_list.recalcTainted();
  rig.server_list.recalcPtms();
  (void)rig.server_list.settled();
  for (int team = 0; team <= 2; ++team) (void)rig.server_list.choose(team);
  int csid = 0;
  for (const auto& entry : rig.server_list.shownEntries(csid)) (void)net::describeServer(entry);
  while (!in.done()) (void)rig.name_filter.gdnm(in.textPart());
  return 0;
}
