/*
 * Brings up the local service in one constructor: a ping server and two or three game servers that
 * share one io_context, and a web host on a thread of its own. Everything binds first, because the
 * server list and the service file quote the ports really in use, which the system may have
 * picked. Only then does the web host get its files, the io_context its thread and the service
 * file its place on disk. The destructor stops both threads before it removes the written files.
 */
#include "standin/standin.hpp"

#include <fmt/format.h>

#include <fstream>
#include <stdexcept>

namespace standin {
namespace {

constexpr int kPlainServers = 2;
constexpr int kCluster = 1;

std::string hexed(std::span<const std::uint8_t> bytes) {
  std::string text;
  // Two digits for each byte, leading zero included: 0x05 gives "05", so a login block of 20 bytes
  // gives 40 characters.
  for (const std::uint8_t byte : bytes) text += fmt::format("{:02x}", byte);
  return text;
}

void writeWhole(const std::filesystem::path& path, const std::string& text) {
  // Written beside its place and renamed, so that a reader sees no file or the whole file.
  const std::filesystem::path partial = path.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a full disk shows in the stream's state before the rename and
    // not after it.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + partial.string());
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  if (error) throw std::runtime_error("cannot write " + path.string() + ": " + error.message());
}

}  // namespace

Standin::Standin(const StandinOptions& options)
    : options_(options), certificate_(makeCertificate()) {
  ping_ = std::make_unique<PingServer>(io_, kAddress, options.ping_port);
  const int server_count = kPlainServers + (options.teams ? 1 : 0);
  for (int i = 0; i < server_count; ++i) {
    // A fixed base port is counted up: 7000 gives 7000, 7001 and, with teams, 7002. With 0 each
    // server asks for a free port of its own.
    GameServerConfig config{.address = kAddress,
                            .port = options.game_port == 0 ? 0 : options.game_port + i,
                            .server_id = i + 1,
                            .protocol_version = options.protocol_version,
                            .login_block = options.login_block,
                            .world = options.world};
    // Seed 1 gives the worlds 1000, 1001 and 1002 and seed 2 starts at 2000, so neighbouring seeds
    // share no world.
    config.world.seed = options.seed * 1000 + static_cast<std::uint64_t>(i);
    config.world.teams = i == kPlainServers;
    servers_.push_back(std::make_unique<GameServer>(io_, config));
  }
  web_ = std::make_unique<WebHost>(certificate_, kAddress, options.web_port);

  std::vector<ListedServer> listed;
  for (const auto& server : servers_) {
    // The team server is reached by the team buttons only: inactive, so no plain game lands there.
    listed.push_back({.port = server->port(),
                      .players = server->world().config().bots,
                      .cluster = kCluster,
                      .id = server->config().server_id,
                      .active = !server->config().world.teams});
  }
  WebFiles files;
  // Ids are one above the index, so the team server at index 2 has id 3.
  const std::optional<int> team_server =
      options.teams ? std::optional<int>(kPlainServers + 1) : std::nullopt;
  files.initial_data = initialData(serverListText(listed, options.keys), team_server);
  files.filters = wordFilters();
  const std::string privacy = webHost() + WebHost::kPrivacyPath;
  files.main_menu = scrambleMainMenu(
      mainMenuRecords(options.buttons ? std::optional(privacy) : std::nullopt), options.keys);
  if (options.buttons) {
    files.extra_buttons = extraButtons(webHost() + WebHost::kPicturePath, privacy);
    files.extra_button_picture = extraButtonPicture();
  }
  files.privacy_page = privacyPage();
  web_->serve(std::move(files));

  thread_ = std::thread([this] {
    // Without the guard run() would return as soon as no work was pending; with it the thread
    // stays until stop().
    const auto work = asio::make_work_guard(io_);
    io_.run();
  });
  if (!options.service_out.empty()) writeServiceFile();
}

Standin::~Standin() {
  // The thread is joined before the members go, so that no handler runs on a server being
  // destroyed.
  io_.stop();
  if (thread_.joinable()) thread_.join();
  web_->stop();
  // The service is gone, and so is what told of it.
  std::error_code ignored;
  for (const auto& file : written_) std::filesystem::remove(file, ignored);
}

std::string Standin::webHost() const {
  return fmt::format("https://{}:{}", kAddress, web_->port());
}

std::vector<int> Standin::gamePorts() const {
  std::vector<int> ports;
  for (const auto& server : servers_) ports.push_back(server->port());
  return ports;
}

std::string Standin::serviceText(const std::string& ca_file) const {
  std::string key;
  for (const int entry : options_.keys.menu_key)
    key += fmt::format("{}{}", key.empty() ? "" : ", ", entry);
  return fmt::format(
      "# Written by noodleboop-standin for the game it serves; gone when it stops.\n"
      "web_host = \"{}\"\n"
      "ca_file = \"{}\"\n"
      "ping_port = {}\n"
      "login_block = \"{}\"\n"
      "list_letter_step = {}\n"
      "list_port_offset = {}\n"
      "menu_key = [{}]\n"
      "menu_modulus = {}\n",
      webHost(), ca_file, ping_->port(), hexed(options_.login_block),
      options_.keys.list_letter_step, options_.keys.list_port_offset, key,
      options_.keys.menu_modulus);
}

void Standin::writeServiceFile() {
  const std::filesystem::path& out = options_.service_out;
  // For out/service.toml the certificate is out/service-ca.pem; the service file holds the bare
  // name, without the directory.
  const std::string ca_file = out.stem().string() + "-ca.pem";
  written_.push_back(out.parent_path() / ca_file);
  // The certificate goes first: whoever sees the service file can already open the file it names.
  writeWhole(written_.back(), certificate_.pem);
  written_.push_back(out);
  writeWhole(out, serviceText(ca_file));
}

}  // namespace standin
