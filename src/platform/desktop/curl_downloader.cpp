/*
 * Runs HTTPS downloads side by side on one libcurl multi handle, driven by poll(). get() sets up a
 * transfer and either registers it or puts it aside with a message, and calls no handler itself.
 * poll() moves the transfers on, collects those that ended and then calls on_done or on_error for
 * each. The running map owns a transfer, under its easy handle, until it ends.
 */
#include "platform/desktop/curl_downloader.hpp"

#include <curl/curl.h>

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform::desktop {

namespace {

constexpr long kMostRedirects = 5;
constexpr long kFirstGoodStatus = 200;
constexpr long kFirstBadStatus = 300;

/// One download on its way.
struct Transfer {
  CURL* easy = nullptr;
  Download download;
  std::string body;
  std::size_t size_limit = 0;
  bool too_large = false;  // The body outgrew the size limit while arriving.
  // Not empty when the download never started; poll() then reports this text.
  std::string setup_failure;
  // libcurl writes into this array, so it has to live as long as the easy handle.
  std::array<char, CURL_ERROR_SIZE> error_text{};

  ~Transfer() {
    // The handle must be off the multi handle by now; poll() and the downloader's destructor
    // remove it first.
    if (easy != nullptr) curl_easy_cleanup(easy);
  }
};

std::size_t takeBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  // Counts what really arrives, as a host need not announce a length. The body never exceeds the
  // limit, so the subtraction cannot wrap: with a limit of 100 and 90 held, 10 more bytes fit and
  // 11 stop the transfer.
  if (length > transfer.size_limit - transfer.body.size()) {
    transfer.too_large = true;
    return 0;  // Stops the transfer with a write error.
  }
  transfer.body.append(data, length);
  return length;
}

/// Sets every option of one download; a first failure is kept as a message.
class Options {
 public:
  explicit Options(CURL* easy) : easy_(easy) {}
  template <typename Value>
  void set(CURLoption option, Value value) {
    // Later options are skipped after a failure, so the message names the first cause.
    if (code_ == CURLE_OK) code_ = curl_easy_setopt(easy_, option, value);
  }
  [[nodiscard]] std::string failure() const {
    return code_ == CURLE_OK ? std::string() : curl_easy_strerror(code_);
  }

 private:
  CURL* easy_;
  CURLcode code_ = CURLE_OK;
};

DownloadFailure failureOf(CURLcode code) {
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_USE_SSL_FAILED: return DownloadFailure::kSecurity;
    case CURLE_FILESIZE_EXCEEDED: return DownloadFailure::kTooLarge;
    // Hosts did answer in this case, so it counts as a status failure and poll() adds the last
    // response code.
    case CURLE_TOO_MANY_REDIRECTS: return DownloadFailure::kStatus;
    default: return DownloadFailure::kIo;
  }
}

// Gives 0 when no response code was received. The easy handle must still exist.
int statusOf(const Transfer& transfer) {
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  return static_cast<int>(status);
}

}  // namespace

struct CurlDownloader::Transfers {
  DownloaderSettings settings;
  CURLM* multi = nullptr;
  std::map<CURL*, std::unique_ptr<Transfer>> running;
  std::vector<std::unique_ptr<Transfer>> refused;  // Could not be started; told at the next poll.
};

CurlDownloader::CurlDownloader(DownloaderSettings settings)
    : transfers_(std::make_unique<Transfers>()) {
  if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    throw std::runtime_error("libcurl could not be set up");
  }
  transfers_->settings = std::move(settings);
  transfers_->multi = curl_multi_init();
  if (transfers_->multi == nullptr) {
    // A constructor that throws gets no destructor call, so the global setup is undone here.
    curl_global_cleanup();
    throw std::runtime_error("libcurl could not be set up");
  }
}

CurlDownloader::~CurlDownloader() {
  // Order matters: running transfers are detached, clearing the map then frees their easy handles,
  // and the multi handle goes after them. Downloads cut off this way get no event.
  for (auto& entry : transfers_->running) curl_multi_remove_handle(transfers_->multi, entry.first);
  transfers_->running.clear();
  curl_multi_cleanup(transfers_->multi);
  curl_global_cleanup();
}

void CurlDownloader::get(Download download) {
  auto transfer = std::make_unique<Transfer>();
  transfer->download = std::move(download);
  transfer->size_limit = transfers_->settings.size_limit;
  transfer->easy = curl_easy_init();
  if (transfer->easy == nullptr) {
    transfer->setup_failure = "no transfer could be made";
    transfers_->refused.push_back(std::move(transfer));
    return;
  }
  const DownloaderSettings& settings = transfers_->settings;
  Options options(transfer->easy);
  options.set(CURLOPT_URL, transfer->download.url.c_str());
  options.set(CURLOPT_PROTOCOLS_STR, "https");
  // Redirects are held to HTTPS as well, so a secure address cannot lead on to a plain HTTP one.
  options.set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
  options.set(CURLOPT_FOLLOWLOCATION, 1L);
  options.set(CURLOPT_MAXREDIRS, kMostRedirects);
  options.set(CURLOPT_SSL_VERIFYPEER, 1L);
  options.set(CURLOPT_SSL_VERIFYHOST, 2L);
  // Without a file of its own, libcurl keeps its default certificate store.
  if (!settings.ca_file.empty()) options.set(CURLOPT_CAINFO, settings.ca_file.c_str());
  options.set(CURLOPT_TIMEOUT_MS, static_cast<long>(settings.time_limit_ms));
  options.set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.size_limit));
  options.set(CURLOPT_NOSIGNAL, 1L);
  options.set(CURLOPT_WRITEFUNCTION, &takeBody);
  // libcurl keeps this raw pointer. It stays valid when the unique_ptr moves between containers,
  // because the Transfer itself stays in place on the heap.
  options.set(CURLOPT_WRITEDATA, static_cast<void*>(transfer.get()));
  options.set(CURLOPT_ERRORBUFFER, transfer->error_text.data());
  transfer->setup_failure = options.failure();
  // The transfer joins the multi handle only if every option was accepted, so none runs with a
  // limit or a certificate check left unset.
  if (transfer->setup_failure.empty() &&
      curl_multi_add_handle(transfers_->multi, transfer->easy) != CURLM_OK) {
    transfer->setup_failure = "the transfer could not be started";
  }
  if (!transfer->setup_failure.empty()) {
    transfers_->refused.push_back(std::move(transfer));
    return;
  }
  CURL* easy = transfer->easy;
  transfers_->running.emplace(easy, std::move(transfer));
}

std::size_t CurlDownloader::poll() {
  struct Ended {
    std::unique_ptr<Transfer> transfer;
    CURLcode code;
  };
  std::vector<Ended> ended;
  // CURLE_OK is only a filler here: the setup message is looked at before the code.
  for (auto& transfer : transfers_->refused) ended.push_back({std::move(transfer), CURLE_OK});
  transfers_->refused.clear();

  int still_running = 0;
  // Does what can be done without waiting, and calls takeBody for data that has arrived.
  curl_multi_perform(transfers_->multi, &still_running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(transfers_->multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto found = transfers_->running.find(message->easy_handle);
    if (found == transfers_->running.end()) continue;
    // Copied first, because removing the handle invalidates the message.
    const CURLcode code = message->data.result;
    curl_multi_remove_handle(transfers_->multi, message->easy_handle);
    ended.push_back({std::move(found->second), code});
    transfers_->running.erase(found);
  }

  // Handlers run only after libcurl is left alone, so they may start new downloads.
  for (auto& [transfer, code] : ended) {
    DownloadError error;
    // The order of these tests counts. A refused transfer carries CURLE_OK, and one stopped by
    // takeBody ends with a write error that would otherwise be reported as kIo.
    if (!transfer->setup_failure.empty()) {
      error = {DownloadFailure::kSecurity, 0, transfer->setup_failure};
    } else if (transfer->too_large) {
      error = {DownloadFailure::kTooLarge, 0, "the file is longer than the size limit"};
    } else if (code != CURLE_OK) {
      // libcurl does not fill the error text for every failure, so the code's general description
      // stands in when it is empty.
      const std::string detail = transfer->error_text[0] != '\0'
                                     ? std::string(transfer->error_text.data())
                                     : std::string(curl_easy_strerror(code));
      error = {failureOf(code), 0, detail};
      if (error.kind == DownloadFailure::kStatus) error.status = statusOf(*transfer);
    } else {
      const int status = statusOf(*transfer);
      // An HTTP error is still a completed transfer to libcurl, so the status is checked here: 204
      // counts as done, 304 and 404 as errors.
      if (status >= kFirstGoodStatus && status < kFirstBadStatus) {
        auto on_done = std::move(transfer->download.on_done);
        on_done(std::move(transfer->body));
        continue;
      }
      error = {DownloadFailure::kStatus, status, "the host answered " + std::to_string(status)};
    }
    auto on_error = std::move(transfer->download.on_error);
    on_error(error);
  }
  // Includes downloads that the handlers above have just started, but not refused ones, which wait
  // for the next poll.
  return transfers_->running.size();
}

}  // namespace platform::desktop
