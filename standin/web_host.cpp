/*
 * Serves a fixed set of texts and one picture over HTTPS. The constructor only binds, so that
 * port() is known before the files that mention it are made; serve() then stores the files,
 * registers the routes and starts the listening thread. The handlers read files_ without a lock,
 * which holds only as long as files_ stays unchanged once that thread runs.
 */
#include "standin/web_host.hpp"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

namespace standin {
namespace {

constexpr const char* kText = "text/plain; charset=utf-8";
constexpr auto kStartPoll = std::chrono::milliseconds(1);
constexpr auto kLongestStart = std::chrono::seconds(5);

}  // namespace

WebHost::WebHost(const Certificate& certificate, const std::string& address, int port)
    : server_(std::make_unique<httplib::SSLServer>(certificate.cert.get(), certificate.key.get())) {
  if (!server_->is_valid()) throw std::runtime_error("web host: the certificate was refused");
  // Both ways of binding end in -1 on failure, which the one check below catches.
  port_ = port == 0 ? server_->bind_to_any_port(address)
                    : (server_->bind_to_port(address, port) ? port : -1);
  if (port_ <= 0)
    throw std::runtime_error("web host " + address + ":" + std::to_string(port) +
                             ": cannot listen");
}

WebHost::~WebHost() { stop(); }

void WebHost::serve(WebFiles files) {
  files_ = std::move(files);
  // Makes a handler from a pointer to member: it looks the text up in files_ at each request
  // instead of holding a copy.
  const auto text = [this](const std::string WebFiles::*file) {
    return [this, file](const httplib::Request&, httplib::Response& response) {
      response.set_content(files_.*file, kText);
    };
  };
  server_->Get("/i80124m.txt", text(&WebFiles::initial_data));
  server_->Get("/filters.txt", text(&WebFiles::filters));
  server_->Get("/i78704.txt", text(&WebFiles::main_menu));
  server_->Get(kPrivacyPath, [this](const httplib::Request&, httplib::Response& response) {
    response.set_content(files_.privacy_page, "text/html; charset=utf-8");
  });
  // Without extra buttons neither route is registered, so both paths answer 404.
  if (files_.extra_buttons) {
    server_->Get("/getbuttons.php",
                 [this](const httplib::Request& request, httplib::Response& response) {
                   // A missing parameter reads as an empty string and so ends in the 404 too.
                   const std::string platform = request.get_param_value("o");
                   if (request.get_param_value("v") != "2" ||
                       (platform != "a" && platform != "i" && platform != "k")) {
                     response.status = 404;
                     return;
                   }
                   response.set_content(*files_.extra_buttons, kText);
                 });
    server_->Get(kPicturePath, [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(files_.extra_button_picture, "image/png");
    });
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Until its loop runs, the server would not notice a stop; it already queues connections.
  const auto deadline = std::chrono::steady_clock::now() + kLongestStart;
  while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(kStartPoll);
}

void WebHost::stop() {
  if (!server_) return;
  server_->stop();
  // May run twice, for the owner's call and then the destructor's: the second time there is
  // nothing left to join.
  if (thread_.joinable()) thread_.join();
}

}  // namespace standin
