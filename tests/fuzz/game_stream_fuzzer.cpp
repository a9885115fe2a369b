// The game socket's byte stream as a server sends it: through the message socket's framing over
// a fake socket, the challenge, the inbound queue and the decoder, with frames of the game loop
// (steering, motion and the segment walk) in between. The setup message in the stream chooses the
// protocol version.
//
// Input: one byte of switches, then commands until the input ends:
//   0 PART     bytes arrive on the game socket
//   1 N        a frame N * 2 ms after the last
//   2 PART     bytes arrive on the twin socket, which accepts first when it is still connecting
//   3 A B      the player steers to heading A (of 65,536 a turn); B odd boosts
//   4          the server closes the game socket
//   5          the player asks for another game, whose socket accepts at once
//   6          the game socket fails
// Switches: 1 high quality, 2 twins allowed, 4 the Android build, 8 and 16 ask for team 1 or 2.
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "fuzz_input.hpp"
#include "game_rig.hpp"

namespace {

constexpr double kFrameStepMs = 2;

void accept(fakes::FakeSocket* socket) {
  if (socket && !socket->open) socket->acceptConnection();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in({data, size});
  fuzz::GameRig rig;
  const std::uint8_t switches = in.u8();
  rig.prefs.high_quality = (switches & 1) != 0;
  rig.options.allow_twins = (switches & 2) != 0;
  rig.flags.is_android = (switches & 4) != 0;
  rig.connection.want_team = (switches >> 3) & 3;
  // Names of other snakes meet every kind of word list.
  rig.name_filter.read("flt_a:\nrude\nflt_g:\nbad\nflt_w:\nword\n");
  rig.state.playing = true;
  accept(rig.requestGame());
  while (!in.done()) {
    switch (in.u8() % 7) {
      case 0: {
        const auto bytes = in.part();
        if (auto* socket = rig.gameSocket()) socket->arrive(bytes);
        break;
      }
      case 1: rig.frame(in.u8() * kFrameStepMs); break;
      case 2: {
        const auto bytes = in.part();
        auto* twin = rig.twinSocket();
        accept(twin);
        if ((twin = rig.twinSocket()) != nullptr && twin->open) twin->arrive(bytes);
        break;
      }
      case 3: {
        rig.steering.twang = in.u16() * 2 * std::numbers::pi / 65'536;
        rig.steering.fings_xx = rig.steering.twang;
        rig.steering.fings_yy = 0;
        rig.world.snake_wmd = (in.u8() & 1) != 0;
        break;
      }
      case 4:
        if (auto* socket = rig.gameSocket()) socket->peerClose();
        break;
      case 5: accept(rig.requestGame()); break;
      case 6:
        if (auto* socket = rig.gameSocket()) socket->fail("connection reset");
        break;
    }
  }
  return 0;
}
