// noodleboop-standin: the game servers and the web host of Noodleboop on loopback, for playing
// online on a machine with no real service.
#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <csignal>
#include <cstdio>
#include <exception>

#include "standin/standin.hpp"

namespace {

int run(int argc, char** argv) {
  standin::StandinOptions options;
  CLI::App app{"The local stand-in for Noodleboop's game servers and web host."};
  app.add_option("--service-out", options.service_out,
                 "Write the service file here (and the certificate beside it) once serving");
  app.add_flag("--teams", options.teams,
               "Also run the two-team server and offer the two-team game");
  app.add_option("--protocol", options.protocol_version, "Protocol version the servers speak")
      ->check(CLI::Range(2, 255))
      ->capture_default_str();
  app.add_flag("--buttons", options.buttons, "Offer the learn and extra buttons");
  app.add_option("--seed", options.seed, "Seed of the worlds")->capture_default_str();
  app.add_option("--web-port", options.web_port, "Port of the web host; 0: any free one")
      ->check(CLI::Range(0, 65535));
  app.add_option("--ping-port", options.ping_port, "Port of the cluster pings; 0: any free one")
      ->check(CLI::Range(0, 65535));
  app.add_option("--game-port", options.game_port,
                 "Port of the first game server, the others on the next ones; 0: any free ones")
      ->check(CLI::Range(0, 65530));
  CLI11_PARSE(app, argc, argv);

  // Blocked before any thread starts, so that only the wait below receives them.
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGINT);
  sigaddset(&stopping, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
  try {
    const standin::Standin running(options);
    if (options.service_out.empty()) {
      // Without a service file the certificate is nowhere to trust: say where things are.
      fmt::print("web host {}, cluster pings on port {}, game servers on ports {}\n",
                 running.webHost(), running.pingPort(), fmt::join(running.gamePorts(), ", "));
      std::fflush(stdout);
    }
    int signal = 0;
    sigwait(&stopping, &signal);
  } catch (const std::exception& error) {
    fmt::print(stderr, "noodleboop-standin: {}\n", error.what());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (...) {
    return 1;
  }
}
