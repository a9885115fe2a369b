#pragma once

#include <string>
#include <vector>

#include "platform/rating.hpp"
#include "platform/system.hpp"

namespace fakes {

/// A runtime whose version and language the test sets, and which records links and keep-awake.
class FakeSystem : public platform::System {
 public:
  [[nodiscard]] std::string runtimeVersion() const override { return runtime_version; }
  [[nodiscard]] std::string language() const override { return language_code; }
  void setKeepAwake(bool on) override { keep_awake = on; }
  bool openLink(std::string_view url) override {
    opened_links.emplace_back(url);
    return links_open;
  }

  std::string runtime_version = "MAC test";
  std::string language_code = "en";
  bool keep_awake = false;
  bool links_open = true;
  std::vector<std::string> opened_links;
};

/// A rating extension that keeps the app's identifier and counts review requests.
class FakeRating : public platform::Rating {
 public:
  void setUp(std::string_view store_app_id) override { app_id = store_app_id; }
  [[nodiscard]] bool reviewSupported() const override { return supported; }
  void requestReview() override { ++review_requests; }

  std::string app_id;
  bool supported = true;
  int review_requests = 0;
};

}  // namespace fakes
