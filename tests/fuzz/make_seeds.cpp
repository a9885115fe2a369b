// Writes the fuzzers' seed corpora: small inputs of valid form that reach every part of what
// each fuzzer drives. Usage: fuzz-seeds FOLDER (it writes FOLDER/<fuzzer>/<name>).
#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "fuzz_input.hpp"
#include "game_rig.hpp"
#include "net/service.hpp"
#include "skins/custom_skin.hpp"
#include "support/net/messages.hpp"
#include "support/net/web_host_files.hpp"

namespace {

namespace fs = std::filesystem;
using fuzz::Bytes;
using fuzz::put;

// Creates missing parent folders first, so the target folder need not exist. A seed already there
// under the same name is replaced, while other files in the folder stay.
void write(const fs::path& folder, const std::string& name, const Bytes& bytes) {
  fs::create_directories(folder);
  // Binary mode matters because the seeds hold raw bytes: a platform that translates line ends in
  // text mode would otherwise change each byte of value 10.
  std::ofstream file(folder / name, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}
Bytes bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The game socket's messages.

Bytes setup(int version) { return net_testing::setupMessage(version, {42}); }

Bytes leaderboard() {
  Bytes m{'l', 2};
  put(m, 17, 2);
  put(m, 321, 2);
  // Each entry takes 9 bytes: 2 and 3 from the two puts, one byte of 1, the name's length, and a
  // two-character name such as "n1". The length byte must match the name that follows.
  for (int i = 1; i <= 3; ++i) {
    put(m, 10, 2);
    put(m, 0, 3);
    m.push_back(1);
    const std::string name = "n" + std::to_string(i);
    m.push_back(static_cast<std::uint8_t>(name.size()));
    m.insert(m.end(), name.begin(), name.end());
  }
  return m;
}

/// Messages of every family, for the own snake 7, the other snake 11 and the prey 5.
std::vector<Bytes> playMessages() {
  // The order matters: a gameScript without every_family stops after the first eight, 'F' to the
  // first 'j', so inserting or moving a message near the top changes what those seeds hold.
  std::vector<Bytes> messages = {
      {'F', 2, 3, 4, 128, 0, 25, 5, 1, 2, 50},
      {'b', 7, 8, 9, 10, 6, 25},
      {'f', 11, 12, 30},
      {'<', 2, 3, 4, 128, 0, 7},
      {'C', 30, 30},
      {'c', 2, 3, 5, 1},
      {'w', 1, 0, 4, 0, 4},
      {'j', 0, 5, 0x01, 0x4D, 0x02, 0x9A},
      {'j', 0, 5, 0, 1, 0, 1, '1', 0x40, 0, 0, 0, 0x80, 0, 0x07, 0xD0},
      {'y', 0, 5, 0, 11},
      {'e', 4},
      {'E', 63},
      {'3', 0, 11, 20, 30},
      {'4', 0, 11, 20},
      {'5', 0, 11, 20},
      {'g', 0x03, 0xF0, 0x03, 0xE8},
      {'G', 0, 11, 3, 2},
      {'n', 0x03, 0xF4, 0x03, 0xE8, 0x80, 0, 0},
      {'N', 0, 11, 4, 1, 0x80, 0, 0},
      {'+', 0, 7, 0x03, 0xF8, 0x03, 0xE8},
      {'=', 0, 0x03, 0xE8, 0x03, 0xE8},
      {'h', 0, 7, 0x80, 0, 0},
      {'H', 2, 0x03, 0x00, 64, 128},
      {'r', 0, 11},
      {'R', 12},
      {'k', 0, 7, 0, 1, 0},
      {'z', 0, 0x4E, 0x20},
      {'M', 0x02, 0x58, 255, 2, 0x7F},
      {'V', 0x40},
      {'L', 3, 0x01, 0x00, 0x7F, 0x7F},
      {'o', 0, 0, 0, 9, 0, 0, 0, 4},
      {'p'},
      {'W', 1, 2, 3},
      {'T', 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 4, 0, 5},
      {'d', 0, 11},
      {'1', 0, 11},
      {'2', 0, 11},
      {'7', 0, 11, 1},
      {'8', 0, 11, 1},
      {'9', 0, 11, 1},
      {64},
  };
  // Comes last and so beyond the first eight: only the scripts with every_family carry it.
  messages.push_back(leaderboard());
  return messages;
}

/// A message of the game socket behind its time gap and a header of `header` bytes.
Bytes framed(const Bytes& body, int header, bool gap = true) {
  Bytes out;
  // The length counts the gap and the body but not the header itself. A 4-byte body without a gap
  // gets length 4; a 3-byte body with a gap gets 5, and behind a 2-byte header takes 7 bytes in
  // all.
  put(out, static_cast<std::uint32_t>(body.size() + (gap ? 2 : 0)), header);
  if (gap) out.insert(out.end(), {0, 0});
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

/// A game of `version`: challenge, setup, snakes, then every family with frames between them.
/// `split` sends the stream in two-message chunks cut across a message.
Bytes gameScript(int version, int switches, bool split, bool twin, bool every_family) {
  fuzz::Script s;
  // From here the bytes must match what the game stream fuzzer reads: the switches once, then a
  // command byte followed by exactly that command's arguments. One byte too many or too few would
  // shift the meaning of everything after it.
  s.u8(switches);
  s.u8(0);
  s.part(framed({'x', 1, 2, 3}, 4, false));
  s.u8(0);
  s.part(framed(setup(version), 4));
  s.u8(0);
  // Both snakes are added before the play messages, since those refer to ids 7 and 11. The version
  // goes into these messages as well as the setup, so that the two agree.
  s.part(framed(net_testing::addSnakeMessage(7, 1000, 1000, version, "me"), 2));
  s.u8(0);
  s.part(framed(
      net_testing::addSnakeMessage(11, 1100, 1000, version, "you", {1, 4, 1, 2, 3, 4, 8, 1}), 2));
  // Command 1 with 8 is a frame of 8 * 2 = 16 ms, which polls the connection and runs its packet
  // queue.
  s.u8(1);
  s.u8(8);
  Bytes pending;
  int count = 0;
  for (const auto& message : playMessages()) {
    // The count rises only in the short form, and the ninth message ends the loop before it is
    // framed.
    if (!every_family && ++count > 8) break;
    const Bytes one = framed(message, 2);
    pending.insert(pending.end(), one.begin(), one.end());
    // Holds back the last 3 bytes, so a chunk ends inside its newest message, as a framed message
    // has at least 5. The first message is 15 bytes framed: 12 go out and 3 wait. The second adds
    // 10, so 13 are pending and 10 go out. When no more than 10 are pending, as after 'C' (3 + 7),
    // nothing is sent until the next message joins them.
    if (split && pending.size() > 10) {
      const std::size_t cut = pending.size() - 3;
      s.u8(0);
      s.part(std::span<const std::uint8_t>(pending).first(cut));
      pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(cut));
    } else if (!split) {
      s.u8(0);
      s.part(pending);
      pending.clear();
    }
    // The twin gets the same message whole, even when the game socket's copy is cut. The fuzzer
    // drops these bytes if there is no twin socket, so the script also needs switch 2.
    if (twin) {
      s.u8(2);
      s.part(framed(message, 2));
    }
    s.u8(1);
    s.u8(8);
  }
  // Steers to 20,000 of 65,536, about 110 degrees, and boosts because the last byte is odd. The 20
  // frames after it give 320 ms of movement under that steering.
  s.u8(3);
  s.u16(20'000);
  s.u8(1);
  for (int frame = 0; frame < 20; ++frame) {
    s.u8(1);
    s.u8(8);
  }
  s.u8(0);
  s.part(framed({'v', 2}, 2));
  // A single long frame of 200 * 2 = 400 ms closes the script.
  s.u8(1);
  s.u8(200);
  return s.bytes;
}

/// Snakes as long as a message can make them, relative points and angle points, then frames.
Bytes longSnakesScript(int version) {
  fuzz::Script s;
  s.u8(1);
  s.u8(0);
  s.part(framed({'x', 1, 2, 3}, 4, false));
  s.u8(0);
  s.part(framed(setup(version), 4));
  for (const int id : {7, 11}) {
    Bytes add = net_testing::addSnakeMessage(id, 1000 + id, 1000, version, "long");
    // With the add message's own bytes and the gap, 30,000 stays below the 65,535 that the 2-byte
    // header can hold. Raising the count past that would break the framing.
    for (int i = 0; i < 30'000; ++i)
      add.push_back(static_cast<std::uint8_t>(i % 7 == 0 ? 130 : 127));
    s.u8(0);
    s.part(framed(add, 2));
  }
  for (int frame = 0; frame < 10; ++frame) {
    s.u8(1);
    s.u8(8);
  }
  return s.bytes;
}

void gameStream(const fs::path& folder) {
  write(folder, "v22-long-snakes", longSnakesScript(22));
  write(folder, "v11-long-snakes", longSnakesScript(11));
  // The first set turns on high quality and sends whole messages of every family; the second
  // allows twins instead and sends only the first eight messages, cut into chunks.
  for (const int version : {4, 5, 11, 22}) {
    write(folder, fmt::format("v{}-every-family", version),
          gameScript(version, 1, false, false, true));
    write(folder, fmt::format("v{}-split-twin", version),
          gameScript(version, 2, true, true, false));
  }
  write(folder, "v22-low-quality-android", gameScript(22, 4, false, false, true));
}

// The web host's files.

Bytes remoteScript(int switches, const std::vector<std::string>& answers,
                   const std::vector<Bytes>& pings, const std::vector<std::string>& names) {
  fuzz::Script s;
  s.u8(switches);
  // Each answer starts with outcome 0, a successful download. The fuzzer reads answers for as long
  // as requests are waiting, so there must be one for each file and each picture, or the pings
  // would be read as answers.
  for (const auto& answer : answers) {
    s.u8(0);
    s.part(answer);
  }
  for (const auto& ping : pings) {
    // The 40 is the time in ms that passes after this reply arrives and before the next ping
    // socket is opened.
    s.part(ping);
    s.u8(40);
  }
  for (const auto& name : names) s.part(name);
  return s.bytes;
}

std::string png(std::uint32_t width, std::uint32_t height) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  // The explicit length of 8 is needed because the literal starts with zero bytes, at which a
  // plain C string would end.
  bytes += std::string("\0\0\0\x0dIHDR", 8);
  for (const std::uint32_t v : {width, height}) {
    // PNG stores its sizes with the highest byte first, so a width of 2048 becomes 0, 0, 8, 0.
    // Only the signature and the start of the header chunk are real; "rest" stands where the
    // remainder would be, so the sizes can be read but no image decoded.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>(v >> shift));
  }
  return bytes + "rest";
}

void remoteFiles(const fs::path& folder) {
  const net::ServiceSettings service;
  const std::string filters = "flt_a:\nrude\nbad\r\nflt_g:\nworse\nflt_w:\nword\n";
  const std::string buttons = "https://host/b.png$https://example.org/";
  const std::string records =
      net_testing::menuRecord(1, "FF0000hello") + net_testing::menuRecord(3, "de") +
      net_testing::menuRecord(4, "00FF00hallo") + net_testing::menuRecord(2, "x") +
      net_testing::menuRecord(5, "01") + net_testing::menuRecord(5, "0412AB34") +
      net_testing::menuRecord(5, "03https://example.org/learn") +
      net_testing::menuRecord(5, "0CLearn") + net_testing::menuRecord(5, "0Den") +
      net_testing::menuRecord(5, "0A500000");
  const std::string list = net_testing::oneServerList(service, {127, 0, 0, 1});
  const std::string initial_ios =
      net_testing::initialField(net_testing::advertField("a,3*b,c", service)) +
      net_testing::initialField("00031") + net_testing::initialField(list) +
      net_testing::initialField("0.5") + net_testing::initialField("0002600_150");
  // The advert field comes second here, but first in the iOS data. The fuzzer keeps to the same
  // places when it builds the field itself, putting an empty field ahead of it for Android.
  const std::string initial_android =
      net_testing::initialField("00031") +
      net_testing::initialField(net_testing::advertField("x,y", service)) +
      net_testing::initialField(list) + net_testing::initialField("7") +
      net_testing::initialField("0") + net_testing::initialField("0002600_150");
  const Bytes ping{0, 0, 0, 1, 'p'};
  const std::vector<std::string> names = {"Ann", "rude one", "x 123456789", "W0rd"};
  write(
      folder, "ios",
      remoteScript(
          0, {filters, buttons, net_testing::menuFile(records, service), initial_ios, png(64, 32)},
          {ping}, names));
  // The records go in unwrapped because switch 1 makes the fuzzer wrap them; the other two seeds
  // leave that switch off and wrap them here.
  write(folder, "android-wrapped",
        remoteScript(1 | 2 | 8, {filters, buttons, records, initial_android, png(17, 2048)},
                     {ping, ping}, names));
  // The longer button list names a second picture, c.png, hence a sixth answer.
  write(folder, "kindle-scene-first-de",
        remoteScript(
            4 | 16 | 32,
            {filters, buttons + "$https://host/c.png$x", net_testing::menuFile(records, service),
             initial_android, png(20, 20), png(4000, 20)},
            {ping}, names));
}

// Custom skins.

void customSkin(const fs::path& folder) {
  const std::vector<skins::BuildSegment> stripes = {{1, 7}, {1, 12}, {1, 3}};
  const std::vector<skins::BuildSegment> styles = {
      {2, 0, 1, {200, 30, 30}}, {1, 5}, {2, 0, 4, {10, 200, 90}}};
  auto withChoice = [](int choice, const Bytes& bytes) {
    Bytes out{static_cast<std::uint8_t>(choice)};
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
  };
  write(folder, "stripes", withChoice(9, skins::writeCustomSkin(stripes, 1, false)));
  write(folder, "styles-type-3", withChoice(24, skins::writeCustomSkin(styles, 3, false)));
  write(folder, "preview-builder", withChoice(2 | 42, skins::writeCustomSkin(styles, 2, true)));
  write(folder, "every-record",
        withChoice(1, {1, 4, 1, 2,   3,  4,  2,   3, 200, 10, 10, 9, 3, 3,  100, 50, 50,
                       4, 2, 1, 1,   5,  2,  4,   5, 6,   7,  6,  1, 2, 3,  7,   1,  1,
                       8, 3, 9, 128, 10, 64, 255, 0, 0,   11, 1,  2, 3, 50, 9,   0}));
  // Opens with eight zeros, like the custom_skin value in the store seeds, which the store fuzzer
  // passes to convertOldCustomSkin.
  write(folder, "old-form", withChoice(0, {0, 0, 0, 0, 0, 0, 0, 0, 4, 7, 2, 12, 5, 3}));
}

// The store file.

void store(const fs::path& folder) {
  write(folder, "empty-object", bytesOf("{}\n"));
  write(folder, "every-key",
        bytesOf(R"({"snakercv":"12","cosmetic":"3","want_custom_skin":true,)"
                R"("custom_skin2":[1,4,1,2,3,4,8,1],"nick":"Ann","bgn":"sky","volume":0.5})"
                "\n"));
  // Stores values under other types than the seed above: snakercv as a number and want_custom_skin
  // as a string. The cosmetic of "-1" lies outside the 0 to 255 range of one of the fuzzer's
  // reads, and custom_skin leads to the conversion of the older form.
  write(folder, "custom-skin-numbers",
        bytesOf(R"({"snakercv":42,"cosmetic":"-1","want_custom_skin":"1",)"
                R"("custom_skin2":[9,128,1,7,250],"custom_skin":[0,0,0,0,0,0,0,0,3,7]})"
                "\n"));
  // Valid JSON but no object, so the store fuzzer gets no extra keys from it.
  write(folder, "not-an-object", bytesOf("[1,2,3]\n"));
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly one argument is accepted; otherwise nothing is written and the exit code is 2.
  if (argc != 2) {
    fmt::print(stderr, "usage: fuzz-seeds FOLDER\n");
    return 2;
  }
  const fs::path root = argv[1];
  gameStream(root / "game_stream");
  remoteFiles(root / "remote_files");
  customSkin(root / "custom_skin");
  store(root / "store");
  return 0;
}
