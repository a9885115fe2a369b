/*
 * Accepts connections and answers their pings. A connection alternates between one read and, if
 * that read held pings, one write; the next read starts when the write is done. PingServer keeps
 * no list of connections: the handler of the pending operation holds the shared pointer, so a
 * connection ends when a handler returns without starting another operation.
 */
#include "standin/ping_server.hpp"

#include <asio/write.hpp>

#include <array>
#include <memory>
#include <stdexcept>

#include "standin/wire.hpp"

namespace standin {
namespace {

constexpr std::uint8_t kPing = 'p';

/// One pinging client: reads its messages and answers each ping.
class PingConnection : public std::enable_shared_from_this<PingConnection> {
 public:
  explicit PingConnection(asio::ip::tcp::socket socket) : socket_(std::move(socket)) {
    asio::error_code ignored;
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
  }

  // The object must already be owned by a shared_ptr, or shared_from_this throws.
  void read() {
    socket_.async_read_some(
        asio::buffer(incoming_),
        [self = shared_from_this()](const asio::error_code& error, std::size_t count) {
          if (error) return;
          self->deframer_.append(std::span(self->incoming_).first(count));
          Bytes replies;
          // One read may bring several messages or just part of one; the loop takes the whole
          // ones, and their replies go out in a single write.
          while (auto body = self->deframer_.next()) {
            if (!body->empty() && body->front() == kPing) frame(replies, Bytes{kPing}, 4);
          }
          // A deframer failure ends the connection, and replies gathered in this read are not
          // sent.
          if (self->deframer_.failed()) return;
          if (replies.empty()) {
            self->read();
            return;
          }
          // async_write does not copy the bytes, so they must outlive this handler; the completion
          // handler's copy of held keeps them until the write ends.
          auto held = std::make_shared<Bytes>(std::move(replies));
          asio::async_write(self->socket_, asio::buffer(*held),
                            [self, held](const asio::error_code& write_error, std::size_t) {
                              if (!write_error) self->read();
                            });
        });
  }

 private:
  asio::ip::tcp::socket socket_;
  std::array<std::uint8_t, 512> incoming_{};
  Deframer deframer_;
};

}  // namespace

PingServer::PingServer(asio::io_context& io, const std::string& address, int port) : acceptor_(io) {
  asio::error_code error;
  const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(address, error),
                                         static_cast<std::uint16_t>(port));
  if (!error) acceptor_.open(endpoint.protocol(), error);
  if (!error) acceptor_.set_option(asio::socket_base::reuse_address(true), error);
  if (!error) acceptor_.bind(endpoint, error);
  if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
  if (error) {
    throw std::runtime_error("ping server " + address + ":" + std::to_string(port) + ": " +
                             error.message());
  }
  port_ = acceptor_.local_endpoint().port();
  accept();
}

PingServer::~PingServer() {
  asio::error_code ignored;
  acceptor_.close(ignored);
}

void PingServer::accept() {
  acceptor_.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
    // Closing the acceptor cancels the wait with operation_aborted, which ends the chain here;
    // another error just leads to the next accept.
    if (error == asio::error::operation_aborted || !acceptor_.is_open()) return;
    if (!error) std::make_shared<PingConnection>(std::move(socket))->read();
    accept();
  });
}

}  // namespace standin
