#pragma once

#include <cstddef>
#include <memory>

#include "platform/socket.hpp"

namespace platform::desktop {

/// TCP sockets over Asio. Everything they do completes inside `poll`, which the main loop calls
/// once a frame; this object outlives every socket it made.
class AsioSockets final : public Sockets {
 public:
  AsioSockets();
  ~AsioSockets() override;
  AsioSockets(const AsioSockets&) = delete;
  AsioSockets& operator=(const AsioSockets&) = delete;

  std::shared_ptr<TcpSocket> create() override;
  /// Runs every completion that is ready and fires its events; never waits. Returns their count.
  std::size_t poll();

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

}  // namespace platform::desktop
