#pragma once

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "standin/certificate.hpp"

namespace httplib {
class SSLServer;
}

namespace standin {

/// The files the web host serves, made once at the start.
struct WebFiles {
  std::string initial_data;
  std::string filters;
  std::string main_menu;
  std::optional<std::string> extra_buttons;  ///< None: no extra button is offered.
  std::string extra_button_picture;
  std::string privacy_page;
};

/// The game's web host over HTTPS with the stand-in's certificate, on its own thread.
class WebHost {
 public:
  /// Binds the port at once (0: any free port); throws std::runtime_error when it cannot.
  WebHost(const Certificate& certificate, const std::string& address, int port);
  ~WebHost();
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  [[nodiscard]] int port() const { return port_; }
  /// Sets the files and starts serving them.
  void serve(WebFiles files);
  void stop();

  static constexpr const char* kPicturePath = "/extrabutton.png";
  static constexpr const char* kPrivacyPath = "/privacyapp/";

 private:
  std::unique_ptr<httplib::SSLServer> server_;
  WebFiles files_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace standin
