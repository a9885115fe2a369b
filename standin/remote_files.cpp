/*
 * Builds the texts and the one picture that clients are served as files, each returned as a
 * string. The functions keep no state: what varies comes in as arguments, and the constants that
 * scramble the data come from FileKeys, so whoever reads the result needs the same keys. Two pairs
 * work in sequence: the text from serverListText becomes a field of initialData, and the plain
 * records from mainMenuRecords go through scrambleMainMenu.
 */
#include "standin/remote_files.hpp"

#include <cairo.h>
#include <fmt/format.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string_view>

#include "zembo/crc.hpp"

namespace standin {
namespace {

// Bytes per server. The loop in serverListText, the sum in its static_assert and this number have
// to change together.
constexpr int kRecordLength = 28;
constexpr char kNoAdsFlag = 'b';  // Any letter but a: adverts are not allowed.

// Record types of the main-menu data, which record() writes as two hex digits.
constexpr int kMascotLine = 0x01;
constexpr int kMenuText = 0x02;
constexpr int kSection = 0x03;
constexpr int kGreeting = 0x04;
constexpr int kLearnButton = 0x05;

/// What the mascot says and the menu scrolls, in one language. The file carries only bytes 32 to
/// 126, so the texts are written without accents.
struct Language {
  std::string_view code;
  std::string_view greeting;
  // Three lines match the three bubble colours that follow the greeting's.
  std::array<std::string_view, 3> lines;
  std::array<std::string_view, 3> menu_texts;
  std::string_view learn;
};

constexpr std::array<Language, 5> kLanguages{{
    {"en",
     "Hi there! Ready for a wiggle?",
     {"Eat the glowing dots to grow!", "Hold boost to zoom, but it costs you length.",
      "Curl around a rival to trap it!"},
     {"Welcome to Noodleboop!", "This server runs on your own computer.",
      "The bots are already hunting for food."},
     "Learn"},
    {"de",
     "Hallo! Lust auf eine Runde?",
     {"Friss die leuchtenden Punkte, um zu wachsen!",
      "Mit Boost bist du schneller, aber es kostet Laenge.",
      "Umkreise eine andere Schlange, um sie zu fangen!"},
     {"Willkommen bei Noodleboop!", "Dieser Server laeuft auf deinem eigenen Rechner.",
      "Die Bots sind schon auf Futtersuche."},
     "Lernen"},
    {"es",
     "Hola! Listo para serpentear?",
     {"Come los puntos brillantes para crecer!",
      "Con el turbo vas mas rapido, pero pierdes longitud.",
      "Rodea a otra serpiente para atraparla!"},
     {"Bienvenido a Noodleboop!", "Este servidor funciona en tu propio ordenador.",
      "Los bots ya estan buscando comida."},
     "Aprender"},
    {"fr",
     "Salut ! Pret a onduler ?",
     {"Mange les points lumineux pour grandir !",
      "Le turbo te rend plus rapide, mais il coute de la longueur.",
      "Encercle un autre serpent pour le pieger !"},
     {"Bienvenue dans Noodleboop !", "Ce serveur tourne sur ton propre ordinateur.",
      "Les bots cherchent deja a manger."},
     "Apprendre"},
    {"pt",
     "Oi! Pronto para serpentear?",
     {"Coma os pontos brilhantes para crescer!",
      "O turbo deixa voce mais rapido, mas custa comprimento.",
      "Cerque outra cobra para prende-la!"},
     {"Bem-vindo ao Noodleboop!", "Este servidor roda no seu proprio computador.",
      "Os bots ja estao procurando comida."},
     "Aprender"},
}};

/// Bubble colours of the mascot's lines, 0xRRGGBB.
constexpr std::array<std::uint32_t, 4> kBubbleColours{0xFFE066, 0x8FE3FF, 0xB8F28C, 0xFFB3D9};

// Puts the byte count in front, so the text needs no escaping even when it holds a bar: "00031"
// becomes "5|00031", and an empty text "0|".
std::string field(std::string_view text) { return fmt::format("{}|{}", text.size(), text); }

// Appends type, length and text: type 2 with no text gives "020000". Four hex digits are a minimum
// width, so a text must stay within 65535 bytes or the header grows longer.
void record(std::string& out, int type, std::string_view text) {
  out += fmt::format("{:02X}{:04X}", type, text.size());
  out += text;
}

// The sub-type is part of the payload and counts in its length: sub-type 6 with "0" gives
// "050003060".
void learnRecord(std::string& out, int sub_type, std::string_view value) {
  record(out, kLearnButton, fmt::format("{:02X}{}", sub_type, value));
}

void languageRecords(std::string& out, const Language& language) {
  record(out, kGreeting, fmt::format("{:06X}{}", kBubbleColours[0], language.greeting));
  // The lines take colours 1, 2 and 3; colour 0 stays with the greeting.
  for (std::size_t i = 0; i < language.lines.size(); ++i)
    record(out, kMascotLine, fmt::format("{:06X}{}", kBubbleColours[1 + i % 3], language.lines[i]));
  record(out, kMenuText, "");  // An empty line opens the block.
  for (const std::string_view text : language.menu_texts) record(out, kMenuText, text);
}

}  // namespace

// Packs each server into binary fields, then spells the whole as letters, two per byte. The text
// is therefore 1 + 56 letters per server long, and just the flag letter for an empty list.
std::string serverListText(std::span<const ListedServer> servers, const FileKeys& keys) {
  Builder records;
  for (const ListedServer& server : servers) {
    // The stored port is the difference and has to fit two bytes. With an offset of 300, port 444
    // is stored as 144, while port 299 would go negative and turn into a huge number in the cast
    // below.
    if (server.port < keys.list_port_offset || server.port - keys.list_port_offset > 65535)
      throw std::invalid_argument(fmt::format("port {} cannot be listed", server.port));
    records.u8(server.active ? 0 : 27).bytes(server.ipv4);
    for (const std::uint16_t group : server.ipv6) records.u16(group);
    records.u16(static_cast<std::uint32_t>(server.port - keys.list_port_offset));
    records.u16(static_cast<std::uint32_t>(server.players))
        .u8(static_cast<std::uint32_t>(server.cluster));
    records.u16(static_cast<std::uint32_t>(server.id));
  }
  static_assert(kRecordLength == 1 + 4 + 16 + 2 + 2 + 1 + 2);
  std::string text(1, kNoAdsFlag);
  // Runs on through the whole text without a restart per record, so the same server spells
  // differently at another place in the list.
  int offset = 0;
  const auto letter = [&](int nibble) {
    // With a step of 11, a first byte of 27 (halves 1 and 11) gives b, then (11 + 11) % 26 = 22,
    // which is w.
    text.push_back(static_cast<char>('a' + (nibble + offset) % 26));
    offset = (offset + keys.list_letter_step) % 26;
  };
  // The high half goes first.
  for (const std::uint8_t byte : records.body()) {
    letter(byte >> 4);
    letter(byte & 0x0F);
  }
  return text;
}

// Fields are told apart by position, so an unused one is still written, as "0|", to keep the later
// ones in place.
std::string initialData(const std::string& server_list, std::optional<int> team_server) {
  // Fields 1 and 2 hold the option record and the advert list in one order or the other,
  // depending on the platform: both stay empty. Fields 4 and 5 are the advert frequency of
  // either platform: 0, no adverts.
  std::string data = field("") + field("") + field(server_list) + field("0") + field("0");
  data += field("00031");  // Twin connections are allowed.
  // Server id 7 gives the option "00027", hence the field "5|00027".
  if (team_server) data += field(fmt::format("0002{}", *team_server));
  return data;
}

std::string mainMenuRecords(const std::optional<std::string>& learn_link) {
  std::string out;
  if (learn_link) {
    learnRecord(out, 0x01, "");
    learnRecord(out, 0x03, *learn_link);
    learnRecord(out, 0x04, "3FB0FF");
    learnRecord(out, 0x05, "B4E4FF");
    learnRecord(out, 0x06, "0");
    learnRecord(out, 0x07, "-2");
    learnRecord(out, 0x08, "FFFFFF");
    learnRecord(out, 0x09, "17");
    learnRecord(out, 0x0A, "1000000");
    learnRecord(out, 0x0B, "450000");
    // The first label stands without a language code and is the English one; each later label
    // follows its own code, so the pairs must keep this order.
    learnRecord(out, 0x0C, kLanguages[0].learn);
    for (std::size_t i = 1; i < kLanguages.size(); ++i) {
      learnRecord(out, 0x0D, kLanguages[i].code);
      learnRecord(out, 0x0C, kLanguages[i].learn);
    }
  }
  // English before the first section speaks to every language; a section replaces it.
  languageRecords(out, kLanguages[0]);
  for (std::size_t i = 1; i < kLanguages.size(); ++i) {
    // The section record comes first because it names the language of the records after it.
    record(out, kSection, kLanguages[i].code);
    languageRecords(out, kLanguages[i]);
  }
  return out;
}

// Shifts each character within the 95 printable ones by a key that changes as it is used. The key
// must not be empty, and its values must not be negative.
std::string scrambleMainMenu(const std::string& records, const FileKeys& keys) {
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(records.data()), records.size());
  // Taken over the plain records, so it can be checked after unscrambling. Its eight digits are
  // scrambled too.
  const auto crc = static_cast<std::uint32_t>(zembo::CRC32::calculate(bytes));
  std::string plain = fmt::format("{:08X}", crc) + records;
  std::vector<int> key = keys.menu_key;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const int j = static_cast<int>(i % key.size());
    const int code = static_cast<unsigned char>(plain[i]);
    // Anything outside 32 to 126 has no place in the 95-character cycle. An accent in a text or in
    // the learn link ends here.
    if (code < 32 || code > 126)
      throw std::invalid_argument("main-menu data must be printable ASCII");
    // With key value 82, a leading 0 (code 48) gives (16 + 82) % 95 + 32 = 35, the character #.
    plain[i] = static_cast<char>((code - 32 + key[static_cast<std::size_t>(j)]) % 95 + 32);
    // Changed after use, and from positions alone, so a reader can repeat the same steps without
    // knowing the text. With modulus 89 and 15 key values, the first stays 82 after position 0 and
    // becomes (82 + 15) % 89 = 8 after position 15.
    key[static_cast<std::size_t>(j)] =
        (key[static_cast<std::size_t>(j)] + static_cast<int>(i) + j) % keys.menu_modulus;
  }
  return plain;
}

std::string wordFilters() {
  // Lines before the first header belong to list a (found anywhere in the spaced name), list g
  // entries are found in the name's letters and digits alone, list w entries are whole words.
  return "flt_a:\nwww.\nhttp\n.com\nflt_g:\nadmin\nmoderator\nflt_w:\nidiot\nstupid\nloser\n";
}

// The dollar sign is the divider and is not escaped in either part.
std::string extraButtons(const std::string& picture, const std::string& link) {
  return picture + "$" + link;
}

// Paints from back to front, then encodes the surface as PNG bytes. The disc's radius is 40.32, so
// even the shifted shadow ends near 92 and stays inside the 96 pixels.
std::string extraButtonPicture() {
  constexpr int kSize = 96;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
  cairo_t* cr = cairo_create(surface);
  const double centre = kSize / 2.0, radius = kSize * 0.42;
  // A soft shadow, a glossy violet disc lit from the upper left, and a white star.
  cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
  cairo_arc(cr, centre + 3, centre + 4, radius, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  cairo_pattern_t* body = cairo_pattern_create_radial(centre - radius * 0.4, centre - radius * 0.45,
                                                      radius * 0.1, centre, centre, radius);
  cairo_pattern_add_color_stop_rgb(body, 0, 0.78, 0.62, 1.0);
  cairo_pattern_add_color_stop_rgb(body, 1, 0.36, 0.22, 0.86);
  cairo_set_source(cr, body);
  cairo_arc(cr, centre, centre, radius, 0, 2 * std::numbers::pi);
  // Keeps the circle's path so that the stroke below can outline it.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.22, 0.12, 0.55);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_pattern_destroy(body);
  cairo_set_source_rgb(cr, 1, 1, 1);
  // Ten corners, 36 degrees apart, alternate between outer and inner reach. The first points
  // straight up, as y grows downwards.
  for (int k = 0; k < 10; ++k) {
    const double angle = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
    const double reach = k % 2 == 0 ? radius * 0.55 : radius * 0.24;
    const double x = centre + std::cos(angle) * reach, y = centre + std::sin(angle) * reach;
    if (k == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  // The scale turns a unit circle into a flat ellipse. The path keeps that shape after the
  // restore, since cairo stores it already transformed.
  cairo_save(cr);
  cairo_translate(cr, centre - radius * 0.3, centre - radius * 0.55);
  cairo_scale(cr, radius * 0.45, radius * 0.2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(cr);
  cairo_fill(cr);
  cairo_destroy(cr);

  std::string png;
  cairo_surface_write_to_png_stream(
      surface,
      [](void* closure, const unsigned char* data, unsigned int length) {
        // Cairo delivers the file in pieces, so each is appended. The lambda captures nothing, as
        // it must become a plain function pointer; the string arrives through closure.
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  cairo_surface_destroy(surface);
  return png;
}

std::string privacyPage() {
  return R"(<!DOCTYPE html>
<html lang="en">
<head><meta charset="utf-8"><title>Noodleboop: privacy</title></head>
<body style="font-family: sans-serif; max-width: 40em; margin: 2em auto;">
<h1>Privacy</h1>
<p>This is the local server that runs on your own computer while you play Noodleboop.</p>
<p>It keeps nothing: your nickname and skin live only in the running game and are gone when it
stops. Nothing is sent anywhere else.</p>
</body>
</html>
)";
}

}  // namespace standin
