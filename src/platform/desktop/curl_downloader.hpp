#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/download.hpp"

namespace platform::desktop {

/// What every download of a `CurlDownloader` is held to.
struct DownloaderSettings {
  std::string ca_file;               ///< Trust only this certificate file; empty: the system's.
  double time_limit_ms = 30'000;     ///< Longest a download may take, connecting included.
  std::size_t size_limit = 1 << 23;  ///< Longest file accepted, bytes.
};

/// HTTPS downloads over libcurl's multi interface, driven by `poll` from the main loop. Only
/// https is spoken, also after a redirect, and the certificate and host name are verified.
class CurlDownloader final : public Downloader {
 public:
  /// Throws `std::runtime_error` when libcurl cannot be set up.
  explicit CurlDownloader(DownloaderSettings settings);
  ~CurlDownloader() override;
  CurlDownloader(const CurlDownloader&) = delete;
  CurlDownloader& operator=(const CurlDownloader&) = delete;

  void get(Download download) override;
  /// Moves every download on as far as it can go without waiting, then calls the handlers of
  /// those that ended. Returns how many are still running.
  std::size_t poll();

 private:
  struct Transfers;
  std::unique_ptr<Transfers> transfers_;
};

}  // namespace platform::desktop
