/*
 * Downloads from local web servers and checks which body or kind of failure comes back. The HTTPS
 * host offers the normal, redirected, oversized and slow answers; the plain HTTP one counts its
 * requests, to show that it is not contacted. Results arrive through callbacks from poll(), which
 * fetch() repeats until the download has ended. The server threads read members of the fixture,
 * which makes the order of those members matter.
 */
#include "platform/desktop/curl_downloader.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "support/net/https_server.hpp"
#include "support/net/loopback_peer.hpp"

namespace {

using platform::DownloadError;
using platform::DownloadFailure;
using platform::desktop::CurlDownloader;
using platform::desktop::DownloaderSettings;

constexpr std::size_t kSizeLimit = 1000;

/// How one download ended.
struct Outcome {
  std::optional<std::string> body;
  std::optional<DownloadError> error;
  [[nodiscard]] bool ended() const { return body || error; }
};

/// A local HTTPS web host with a certificate of its own authority, and a plain HTTP one.
class CurlDownloaderTest : public testing::Test {
 protected:
  CurlDownloaderTest() {
    // The routes are filled in before the servers start, since their threads read them from then
    // on.
    auto& routes = host.routes;
    routes.Get("/i80124m.txt", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("5|hello3|abc", "text/plain");
    });
    routes.Get("/picture.png", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(picture, "image/png");
    });
    routes.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("/i80124m.txt");
    });
    routes.Get("/loop", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("/loop");
    });
    // The handler asks for the plain server's URL when a request comes, and by then both servers
    // have started.
    routes.Get("/to-http", [this](const httplib::Request&, httplib::Response& response) {
      response.set_redirect(plain.url("/i80124m.txt"));
    });
    routes.Get("/exactly-the-limit", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(kSizeLimit, 'x'), "text/plain");
    });
    routes.Get("/too-long", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(kSizeLimit + 1, 'x'), "text/plain");
    });
    // A chunked answer carries no length in its header, so the downloader has to count while it
    // receives: the third part of 400 bytes takes it to 1200, over the limit of 1000.
    routes.Get("/too-long-unannounced", [](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
        const std::string part(400, 'x');
        for (int count = 0; count < 4; ++count) sink.write(part.data(), part.size());
        sink.done();
        return true;
      });
    });
    // Holds the answer back until the fixture is torn down, or for 5 seconds at most, so that a
    // forgotten release cannot block the server for good.
    routes.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!released && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      response.set_content("late", "text/plain");
    });
    plain.routes.Get("/i80124m.txt", [this](const httplib::Request&, httplib::Response& response) {
      ++plain_requests;
      response.set_content("in the clear", "text/plain");
    });
    host.start();
    plain.start();
  }
  // Runs before the members are destroyed, so a /slow handler that is still waiting ends soon and
  // does not hold up the server's shutdown.
  ~CurlDownloaderTest() override { released = true; }

  DownloaderSettings trusting() const {
    return {
        .ca_file = certificates.authorityFile(), .time_limit_ms = 4'000, .size_limit = kSizeLimit};
  }
  /// Downloads `url` and polls until it ended.
  static Outcome fetch(CurlDownloader& downloader, const std::string& url) {
    Outcome outcome;
    // The callbacks write to a local of fetch, so the download has to end before fetch returns;
    // polling until then sees to that.
    downloader.get({.url = url,
                    .on_done = [&outcome](std::string body) { outcome.body = std::move(body); },
                    .on_error = [&outcome](const DownloadError& error) { outcome.error = error; }});
    EXPECT_TRUE(fakes::pollUntil([&] { downloader.poll(); }, [&] { return outcome.ended(); }));
    return outcome;
  }
  static DownloadFailure failureOf(const Outcome& outcome) {
    EXPECT_FALSE(outcome.body) << *outcome.body;
    // Without an error the answer is kIo, but the test has failed by then: through the check above
    // if there was a body, or through the one in fetch if nothing ended.
    return outcome.error ? outcome.error->kind : DownloadFailure::kIo;
  }

  // Declared before the servers, whose threads read them until the servers are gone.
  std::atomic<int> plain_requests{0};
  // Atomic because the test thread sets it while a server thread reads it.
  std::atomic<bool> released{false};
  // The length of 16 is given because the text holds zero bytes, and without it the string would
  // stop at the first one. With the zeros added, the picture is 116 bytes long.
  std::string picture = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(100, '\0');
  fakes::TestCertificates certificates{"DNS:localhost"};
  fakes::LocalHttpsServer host{certificates};
  fakes::LocalHttpServer plain;
};

TEST_F(CurlDownloaderTest, DeliversTextAndPictureFilesAndFollowsHttpsRedirects) {
  CurlDownloader downloader(trusting());
  // The body is optional, and an empty one equals no string, so a failed download fails these
  // checks too.
  EXPECT_EQ(fetch(downloader, host.url("/i80124m.txt")).body, "5|hello3|abc");
  EXPECT_EQ(fetch(downloader, host.url("/picture.png")).body, picture);
  EXPECT_EQ(fetch(downloader, host.url("/moved")).body, "5|hello3|abc");
}

TEST_F(CurlDownloaderTest, AHandlerMayStartTheNextDownload) {
  CurlDownloader downloader(trusting());
  std::vector<std::string> bodies;
  const auto keep = [&bodies](std::string body) { bodies.push_back(std::move(body)); };
  // The missing page ends in on_error, which starts the next download while poll() is still
  // delivering this one. The downloader must therefore accept a new entry in the middle of its own
  // round.
  downloader.get({.url = host.url("/missing"), .on_error = [&](const DownloadError&) {
                    downloader.get({.url = host.url("/i80124m.txt"), .on_done = keep});
                  }});
  EXPECT_TRUE(fakes::pollUntil([&] { downloader.poll(); }, [&] { return !bodies.empty(); }));
  EXPECT_EQ(bodies, std::vector<std::string>({"5|hello3|abc"}));
}

TEST_F(CurlDownloaderTest, RefusesAHostItCannotVerify) {
  // A second authority whose certificate holds the same host name, so in that case only the signer
  // is wrong.
  fakes::TestCertificates stranger("DNS:localhost");
  struct Case {
    const char* why;
    std::string ca_file;
    std::string host_name;
  };
  for (const Case& each :
       {Case{"the system does not know our authority", "", "localhost"},
        Case{"another authority", stranger.authorityFile(), "localhost"},
        Case{"a name the certificate does not hold", certificates.authorityFile(), "127.0.0.1"}}) {
    SCOPED_TRACE(each.why);
    CurlDownloader downloader({.ca_file = each.ca_file, .time_limit_ms = 4'000});
    EXPECT_EQ(failureOf(fetch(downloader, host.url("/i80124m.txt", each.host_name))),
              DownloadFailure::kSecurity);
  }
}

TEST_F(CurlDownloaderTest, SpeaksOnlyHttpsAlsoOnRedirects) {
  CurlDownloader downloader(trusting());
  EXPECT_EQ(failureOf(fetch(downloader, plain.url("/i80124m.txt"))), DownloadFailure::kSecurity);
  EXPECT_EQ(failureOf(fetch(downloader, host.url("/to-http"))), DownloadFailure::kSecurity);
  // The kinds of failure alone would not tell whether a request went out first; the count shows
  // that neither the direct URL nor the redirect reached the plain server.
  EXPECT_EQ(plain_requests, 0);
}

TEST_F(CurlDownloaderTest, RefusesFilesOverTheSizeLimit) {
  CurlDownloader downloader(trusting());
  // The limit is inclusive: 1000 bytes pass and 1001 are refused.
  EXPECT_EQ(fetch(downloader, host.url("/exactly-the-limit")).body, std::string(kSizeLimit, 'x'));
  EXPECT_EQ(failureOf(fetch(downloader, host.url("/too-long"))), DownloadFailure::kTooLarge);
  EXPECT_EQ(failureOf(fetch(downloader, host.url("/too-long-unannounced"))),
            DownloadFailure::kTooLarge);
}

TEST_F(CurlDownloaderTest, TellsInputOutputErrorsFromAnswers) {
  const int unused_port = [] {
    fakes::LoopbackPeer gone;
    return gone.port();
  }();
  CurlDownloader downloader(trusting());
  const Outcome missing = fetch(downloader, host.url("/missing"));
  EXPECT_EQ(failureOf(missing), DownloadFailure::kStatus);
  EXPECT_EQ(missing.error->status, 404);
  // The page redirects to itself without end. Giving up counts as kStatus because the server did
  // answer.
  EXPECT_EQ(failureOf(fetch(downloader, host.url("/loop"))), DownloadFailure::kStatus);
  EXPECT_EQ(failureOf(fetch(downloader, "https://localhost:" + std::to_string(unused_port) + "/")),
            DownloadFailure::kIo);

  // The limit of 200 ms is far below the 5 seconds that /slow may wait, so time runs out before an
  // answer comes.
  CurlDownloader impatient({.ca_file = certificates.authorityFile(), .time_limit_ms = 200});
  EXPECT_EQ(failureOf(fetch(impatient, host.url("/slow"))), DownloadFailure::kIo);
}

}  // namespace
