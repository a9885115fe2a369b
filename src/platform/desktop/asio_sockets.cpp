/*
 * Gives each socket object a shared link that holds the Asio socket, its buffers and a generation
 * number. Calls on the socket only start work or move bytes in and out of buffers; results arrive
 * in handlers that run inside poll(), and events fire only from there. Closing or connecting again
 * raises the generation, so handlers of earlier work return without effect. Once connected, each
 * finished read starts the next, and at most one write is in flight per connection.
 */
#include "platform/desktop/asio_sockets.hpp"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace platform::desktop {

// Defined here so that users of the header need not include Asio.
struct AsioSockets::Context {
  asio::io_context io;
};

namespace {

constexpr std::size_t kReadChunk = 16 * 1024;  // Bytes asked of the system per read.
constexpr int kHighestPort = 65535;

class AsioTcpSocket;

/// The state of one socket that Asio's pending work points into. Every handler holds it, so it
/// outlives the socket object that a user may drop at any time, even inside its own event.
class Link : public std::enable_shared_from_this<Link> {
 public:
  explicit Link(asio::io_context& io) : socket_(io), resolver_(io) {}

  AsioTcpSocket* owner = nullptr;  ///< The socket object; none once the user dropped it.

  void connect(std::string_view address, int port);
  // The choice is kept even without a connection, and connected() applies it once the socket is
  // open. Failure to set it is ignored, as the connection works either way.
  void setNoDelay(bool no_delay) {
    no_delay_ = no_delay;
    if (open_) {
      std::error_code ignored;
      socket_.set_option(asio::ip::tcp::no_delay(no_delay_), ignored);
    }
  }
  // Only gathers bytes, so that many small writes can leave together. They go out at the next
  // flush(), or when a write already in flight ends. False, with nothing kept, unless connected.
  bool write(std::span<const std::uint8_t> bytes) {
    if (!open_) return false;
    outbound_.insert(outbound_.end(), bytes.begin(), bytes.end());
    return true;
  }
  // True does not mean sent: while a write is in flight nothing new starts here, and its
  // completion in startWrite() picks up whatever has gathered.
  bool flush() {
    if (!open_) return false;
    if (!write_in_flight_ && !outbound_.empty()) startWrite();
    return true;
  }
  [[nodiscard]] std::size_t bytesAvailable() const { return inbound_.size() - inbound_start_; }
  // Takes as much as fits and moves the start index instead of erasing: of 10 bytes, a read of 4
  // sets inbound_start_ to 4 and leaves 6 available. When all has been read, the buffer restarts
  // at 0. Returns 0 when there is nothing to read.
  std::size_t read(std::span<std::uint8_t> into) {
    const std::size_t count = std::min(into.size(), bytesAvailable());
    std::copy_n(inbound_.begin() + static_cast<std::ptrdiff_t>(inbound_start_), count,
                into.begin());
    inbound_start_ += count;
    if (inbound_start_ == inbound_.size()) {
      inbound_.clear();
      inbound_start_ = 0;
    }
    return count;
  }
  /// Ends the connection; the handlers of work still pending see a newer generation and do
  /// nothing.
  void shut() {
    // Closing cannot recall a completion that is already queued, perhaps even with success; only
    // the changed number stops such a handler from acting on the next connection.
    ++generation_;
    open_ = false;
    write_in_flight_ = false;
    std::error_code ignored;
    resolver_.cancel();
    socket_.close(ignored);
    // Bytes not yet sent and bytes not yet read are both dropped. sending_ is left alone, because
    // a cancelled write may refer to it until its handler has run.
    outbound_.clear();
    inbound_.clear();
    inbound_start_ = 0;
  }

 private:
  void connectTo(const asio::ip::tcp::endpoint& endpoint, std::uint64_t generation);
  void connected(std::uint64_t generation);
  void startRead();
  void startWrite();
  void fail(const std::error_code& error);
  void fireConnect() const;
  void fireClose() const;
  void fireData() const;
  void fireError(const std::string& message) const;
  [[nodiscard]] bool current(std::uint64_t generation) const { return generation == generation_; }

  asio::ip::tcp::socket socket_;
  asio::ip::tcp::resolver resolver_;
  std::uint64_t generation_ = 0;  // Counts connections, so stale completions can be told apart.
  bool open_ = false;
  bool no_delay_ = false;
  bool write_in_flight_ = false;
  std::array<std::uint8_t, kReadChunk> chunk_{};
  std::vector<std::uint8_t> inbound_;  // Received; the bytes before inbound_start_ were read.
  std::size_t inbound_start_ = 0;
  std::vector<std::uint8_t> outbound_;  // Written since the last flush began sending.
  std::vector<std::uint8_t> sending_;   // Being sent now.
};

class AsioTcpSocket final : public TcpSocket {
 public:
  explicit AsioTcpSocket(asio::io_context& io) : link_(std::make_shared<Link>(io)) {
    link_->owner = this;
  }
  ~AsioTcpSocket() override {
    // Pending handlers can keep the link alive after this object is gone, so the pointer back must
    // be cleared or an event would reach a destroyed socket.
    link_->owner = nullptr;
    link_->shut();
  }
  AsioTcpSocket(const AsioTcpSocket&) = delete;
  AsioTcpSocket& operator=(const AsioTcpSocket&) = delete;

  void connect(std::string_view address, int port) override { link_->connect(address, port); }
  void setNoDelay(bool no_delay) override { link_->setNoDelay(no_delay); }
  bool write(std::span<const std::uint8_t> bytes) override { return link_->write(bytes); }
  bool flush() override { return link_->flush(); }
  [[nodiscard]] std::size_t bytesAvailable() const override { return link_->bytesAvailable(); }
  std::size_t read(std::span<std::uint8_t> into) override { return link_->read(into); }
  void close() override { link_->shut(); }

 private:
  std::shared_ptr<Link> link_;
};

void Link::connect(std::string_view address, int port) {
  // Drops any earlier connection without an event. The generation must be read after this, since
  // shut() raises it; an older number would make every handler below give up.
  shut();
  const std::uint64_t generation = generation_;
  auto self = shared_from_this();
  if (port < 0 || port > kHighestPort) {
    // Posted instead of failing at once, so the error event fires from poll() and not in the
    // middle of the caller's connect().
    asio::post(socket_.get_executor(), [self, generation] {
      if (self->current(generation)) self->fail(std::make_error_code(std::errc::invalid_argument));
    });
    return;
  }
  std::string host(address);
  // Removes the brackets that URLs put around IPv6 addresses: "[::1]" becomes "::1", which
  // make_address can parse.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  std::error_code not_an_address;
  const auto literal = asio::ip::make_address(host, not_an_address);
  // A numeric address needs no name lookup and connects directly.
  if (!not_an_address) {
    connectTo({literal, static_cast<asio::ip::port_type>(port)}, generation);
    return;
  }
  resolver_.async_resolve(
      host, std::to_string(port),
      [self, generation](const std::error_code& error,
                         const asio::ip::tcp::resolver::results_type& endpoints) {
        if (!self->current(generation)) return;
        if (error) {
          self->fail(error);
          return;
        }
        // Tries the resolved endpoints in turn and reports an error only when none of them
        // connects.
        asio::async_connect(self->socket_, endpoints,
                            [self, generation](const std::error_code& connect_error,
                                               const asio::ip::tcp::endpoint&) {
                              if (!self->current(generation)) return;
                              if (connect_error) self->fail(connect_error);
                              else self->connected(generation);
                            });
      });
}

void Link::connectTo(const asio::ip::tcp::endpoint& endpoint, std::uint64_t generation) {
  auto self = shared_from_this();
  socket_.async_connect(endpoint, [self, generation](const std::error_code& error) {
    if (!self->current(generation)) return;
    if (error) self->fail(error);
    else self->connected(generation);
  });
}

void Link::connected(std::uint64_t generation) {
  open_ = true;
  // Works only because open_ is already set; otherwise the option would just be stored again.
  setNoDelay(no_delay_);
  fireConnect();
  // The connect handler may have closed the socket or begun another connection, and then no read
  // may start on behalf of this one.
  if (current(generation)) startRead();
}

// Each call makes one read into chunk_. The captured self keeps that array alive until the handler
// has run.
void Link::startRead() {
  auto self = shared_from_this();
  const std::uint64_t generation = generation_;
  socket_.async_read_some(
      asio::buffer(chunk_), [self, generation](const std::error_code& error, std::size_t count) {
        if (!self->current(generation)) return;
        if (error == asio::error::eof) {
          // Shutting first lets the close handler connect again without its new connection being
          // undone. It also empties the inbound buffer, so a user has to take the bytes during
          // data events.
          self->shut();
          self->fireClose();
          return;
        }
        if (error) {
          self->fail(error);
          return;
        }
        // Read bytes are dropped from the front only when that moves little, so a warm
        // buffer keeps its size and allocates nothing.
        if (self->inbound_start_ > self->inbound_.size() / 2) {
          // With 1000 bytes held and 600 read, the remaining 400 move to the front; with only 400
          // read, nothing moves and new bytes go behind the old.
          self->inbound_.erase(
              self->inbound_.begin(),
              self->inbound_.begin() + static_cast<std::ptrdiff_t>(self->inbound_start_));
          self->inbound_start_ = 0;
        }
        self->inbound_.insert(self->inbound_.end(), self->chunk_.begin(),
                              self->chunk_.begin() + static_cast<std::ptrdiff_t>(count));
        self->fireData();
        if (self->current(generation)) self->startRead();
      });
}

void Link::startWrite() {
  // Asio needs the buffer unchanged until the write completes, while write() may make outbound_
  // reallocate, hence two vectors. The swap also hands back the previous buffer for reuse; it
  // still holds bytes already sent, and without the clear they would go out again.
  sending_.swap(outbound_);
  outbound_.clear();
  write_in_flight_ = true;
  auto self = shared_from_this();
  const std::uint64_t generation = generation_;
  asio::async_write(socket_, asio::buffer(sending_),
                    [self, generation](const std::error_code& error, std::size_t) {
                      if (!self->current(generation)) return;
                      self->write_in_flight_ = false;
                      if (error) {
                        self->fail(error);
                        return;
                      }
                      // Sends what was written meanwhile, whether or not flush() was called for
                      // it.
                      if (!self->outbound_.empty()) self->startWrite();
                    });
}

void Link::fail(const std::error_code& error) {
  // Must come before the event: a handler that reconnects would otherwise have its new attempt
  // shut down on return.
  shut();
  fireError(error.message());
}

// Each event handler is copied before the call: the handler may replace itself, and the socket
// object may be gone once it returns.
void Link::fireConnect() const {
  if (owner == nullptr) return;
  auto handler = owner->on_connect;
  if (handler) handler();
}
void Link::fireClose() const {
  if (owner == nullptr) return;
  auto handler = owner->on_close;
  if (handler) handler();
}
void Link::fireData() const {
  if (owner == nullptr) return;
  auto handler = owner->on_data;
  if (handler) handler();
}
void Link::fireError(const std::string& message) const {
  if (owner == nullptr) return;
  auto handler = owner->on_io_error;
  if (handler) handler(message);
}

}  // namespace

AsioSockets::AsioSockets() : context_(std::make_unique<Context>()) {}
// Defined where Context is complete, as unique_ptr needs that to delete it.
AsioSockets::~AsioSockets() = default;

std::shared_ptr<TcpSocket> AsioSockets::create() {
  return std::make_shared<AsioTcpSocket>(context_->io);
}

std::size_t AsioSockets::poll() {
  // An io_context that ran out of work counts as stopped until it is restarted.
  context_->io.restart();
  return context_->io.poll();
}

}  // namespace platform::desktop
