#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/download.hpp"

namespace fakes {

/// A downloader that keeps every request until the test answers it.
class FakeDownloader : public platform::Downloader {
 public:
  void get(platform::Download download) override { requests.push_back(std::move(download)); }

  /// Answers the oldest request for `url` with `body`; false when none waits.
  bool succeed(const std::string& url, std::string body) {
    auto download = take(url);
    if (!download) return false;
    download->on_done(std::move(body));
    return true;
  }
  /// Answers the oldest request for `url` with a failure; false when none waits.
  bool fail(const std::string& url, platform::DownloadError error) {
    auto download = take(url);
    if (!download) return false;
    download->on_error(error);
    return true;
  }
  [[nodiscard]] bool waiting(const std::string& url) const {
    for (const auto& download : requests) {
      if (download.url == url) return true;
    }
    return false;
  }

  std::vector<platform::Download> requests;  ///< Not yet answered, oldest first.

 private:
  std::optional<platform::Download> take(const std::string& url) {
    for (auto at = requests.begin(); at != requests.end(); ++at) {
      if (at->url != url) continue;
      platform::Download download = std::move(*at);
      requests.erase(at);
      return download;
    }
    return std::nullopt;
  }
};

}  // namespace fakes
