#pragma once

#include <functional>
#include <string>

namespace platform {

/// Why a download gave no file.
enum class DownloadFailure {
  kIo,  ///< The host could not be reached, or the transfer broke or ran out of time.
  /// Refused: not a well-formed https address (also after a redirect), or the certificate or
  /// the host name could not be verified.
  kSecurity,
  kStatus,    ///< The host answered with a status other than 2xx, or redirected without end.
  kTooLarge,  ///< The file is longer than the downloader's size limit.
};

/// What went wrong with one download.
struct DownloadError {
  DownloadFailure kind = DownloadFailure::kIo;
  int status = 0;       ///< The HTTP status of a `kStatus` failure, else 0.
  std::string message;  ///< One line for the trace.
};

/// One HTTPS GET. Exactly one of the two handlers is called, from the downloader's poll.
struct Download {
  std::string url;  ///< An https address.
  /// The whole file: a text file's text, or a picture file's bytes.
  std::function<void(std::string body)> on_done = [](const std::string&) {};
  std::function<void(const DownloadError& error)> on_error = [](const DownloadError&) {};
};

/// Fetches files over HTTPS in the background of the main loop.
class Downloader {
 public:
  virtual ~Downloader() = default;
  /// Starts a download. Its handlers run later, never inside this call, and may start others.
  virtual void get(Download download) = 0;
};

}  // namespace platform
