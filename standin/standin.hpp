#pragma once

#include <asio/io_context.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "standin/certificate.hpp"
#include "standin/game_server.hpp"
#include "standin/ping_server.hpp"
#include "standin/remote_files.hpp"
#include "standin/web_host.hpp"

namespace standin {

struct StandinOptions {
  std::filesystem::path service_out;  ///< Where the service file goes; empty: nowhere.
  bool teams = false;                 ///< Also run the two-team server and offer it.
  bool buttons = false;               ///< Offer the learn and extra buttons.
  int protocol_version = 22;
  std::uint64_t seed = 1;
  int web_port = 0;  ///< 0: any free port, as for the two below.
  int ping_port = 0;
  int game_port = 0;  ///< The first game server's; the others take the next ones.
  std::array<std::uint8_t, 20> login_block{0x05, 0xef, 0xa8, 0x75, 0xeb, 0xdf, 0xce,
                                           0xf4, 0x58, 0xac, 0xe6, 0xb2, 0xbc, 0x4e,
                                           0xf5, 0xc1, 0xfc, 0xb6, 0x6e, 0xf5};
  FileKeys keys;
  WorldConfig world;  ///< The rules of every server's world; each gets its own seed.
};

/// The whole stand-in: game servers, cluster pings and the web host, all on loopback.
class Standin {
 public:
  static constexpr const char* kAddress = "127.0.0.1";

  /// Binds every port and starts serving; writes the service file last. Throws
  /// std::runtime_error with one line when something cannot start.
  explicit Standin(const StandinOptions& options);
  ~Standin();
  Standin(const Standin&) = delete;
  Standin& operator=(const Standin&) = delete;

  [[nodiscard]] std::string webHost() const;
  [[nodiscard]] int pingPort() const { return ping_->port(); }
  [[nodiscard]] std::vector<int> gamePorts() const;
  [[nodiscard]] const std::string& certificatePem() const { return certificate_.pem; }
  /// The service file's text.
  [[nodiscard]] std::string serviceText(const std::string& ca_file) const;

 private:
  void writeServiceFile();

  StandinOptions options_;
  asio::io_context io_;
  Certificate certificate_;
  std::unique_ptr<PingServer> ping_;
  std::vector<std::unique_ptr<GameServer>> servers_;
  std::unique_ptr<WebHost> web_;
  std::thread thread_;
  std::vector<std::filesystem::path> written_;  ///< Files to remove at the end.
};

}  // namespace standin
