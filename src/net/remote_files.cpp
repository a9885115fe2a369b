/*
 * Fetches four text files from the web host, decodes them and hands the results to the server
 * list, name filter, options and callbacks. start requests three at once and the initial data
 * after a delay. The initial data is a run of numbered fields, which handleField routes by number
 * and platform. Menu data and button pictures may arrive before the scene exists, so they are held
 * until sceneReady delivers them. The encoded texts carry a checksum over their decoded form, and
 * a mismatch drops the whole text.
 */
#include "net/remote_files.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <span>

#include "zembo/byte_reader.hpp"
#include "zembo/crc.hpp"
#include "zembo/hex.hpp"

namespace net {
namespace {

constexpr double kInitialDataDelayMs = 666;
constexpr int kPrintable = 95;
constexpr int kFirstPrintable = 32;
constexpr std::size_t kChecksumDigits = 8;
// A repeat count has at most five digits, so its star stands at index 5 or earlier, in line with
// the largest count below.
constexpr std::size_t kMostStarPosition = 5;
constexpr long long kMostRepeats = 99'999;
constexpr std::size_t kMostAdverts = 99'999;  // Of all items together: memory stays bounded.
constexpr std::size_t kOptionCodeDigits = 4;
constexpr int kTeamOption = 2;
constexpr int kTwinOption = 3;
constexpr std::uint32_t kSmallestButtonSide = 16;    // A side must exceed it.
constexpr std::uint32_t kLargestPictureSide = 2048;  // A side may not exceed it.
constexpr double kMillionth = 1.0 / 1'000'000;

constexpr std::string_view kFiltersPath = "/filters.txt";
constexpr std::string_view kButtonsPath = "/getbuttons.php?v=2";
constexpr std::string_view kMenuPath = "/i78704.txt";
constexpr std::string_view kInitialPath = "/i80124m.txt";

std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Moves a character back by `shift` within the 95 codes from 32 to 126, wrapping at the ends.
// Adding kPrintable after the first remainder makes a negative one positive: code 40 with shift 10
// gives -2, then 93, then 125. Codes outside the range are folded into it too, so a stray line
// break becomes an ordinary character and upsets the checksum.
int printable(int code, long long shift) {
  const long long reduced =
      ((code - kFirstPrintable - shift) % kPrintable + kPrintable) % kPrintable;
  return static_cast<int>(reduced) + kFirstPrintable;
}

/// A decimal number as the files write one; anything else reads as 0.
double decimal(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Unlike decimal, this tells a missing or malformed number from a real 0. The whole text must be
// the number: "12a" gives nothing.
std::optional<long long> wholeDecimal(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
  return value;
}

std::uint32_t hexColour(std::string_view text) {
  return static_cast<std::uint32_t>(zembo::Hex::hexToInt(text));
}

std::string failureName(platform::DownloadFailure kind) {
  switch (kind) {
    case platform::DownloadFailure::kIo: return "ioError";
    case platform::DownloadFailure::kSecurity: return "securityError";
    case platform::DownloadFailure::kStatus: return "httpStatus";
    case platform::DownloadFailure::kTooLarge: return "tooLarge";
  }
  return "error";
}

}  // namespace

bool isWebLink(std::string_view link) {
  auto starts = [link](std::string_view prefix) {
    if (link.size() < prefix.size()) return false;
    std::size_t i = 0;
    for (const char wanted : prefix) {
      const char c = link[i] >= 'A' && link[i] <= 'Z' ? static_cast<char>(link[i] + 32) : link[i];
      if (c != wanted) return false;
      ++i;
    }
    return true;
  };
  return starts("http://") || starts("https://");
}

// Each field is written as its length, a bar and its text: "3|abc2|de" gives field 1 "abc" and
// field 2 "de". The text is taken by length, so it may itself hold bars. Fields are reported as
// they are read, and those already reported stand if the reading stops later.
void readFields(std::string_view text,
                const std::function<void(int number, std::string_view field)>& on_field) {
  long long length = 0;
  int number = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at++];
    if (c != '|') {
      length = length * 10 + (static_cast<unsigned char>(c) - '0');
      // Characters are not tested for being digits; a line break here gives 10 - 48 = -38 and ends
      // the reading. Checking the upper limit at each character also keeps `length` from
      // overflowing.
      if (length < 0 || length > std::numeric_limits<std::int32_t>::max()) return;
      continue;
    }
    // A length beyond the end of the text is cut to what is left, so a truncated last field is
    // still reported.
    const std::size_t take = std::min(static_cast<std::size_t>(length), text.size() - at);
    on_field(++number, text.substr(at, take));
    at += take;
    length = 0;
  }
}

// The field is eight plain hex digits of checksum followed by the encoded list. Decoded, the list
// is split at commas, and a leading count repeats an entry: "3*a,b" gives a, a, a, b. Nothing is
// returned on a checksum mismatch.
std::optional<std::vector<std::string>> readAdvertList(std::string_view field,
                                                       const ServiceSettings& service) {
  if (field.size() < kChecksumDigits) return {};
  const std::string_view expected = field.substr(0, kChecksumDigits);
  std::string list(field.substr(kChecksumDigits));
  long long shift = service.advert_shift_start;
  // The shift starts at the last character and steps towards the first, so decoding from the front
  // would pair the characters with the wrong shifts.
  for (std::size_t i = list.size(); i-- > 0;) {
    list[i] = static_cast<char>(printable(static_cast<unsigned char>(list[i]), shift));
    shift = (shift + service.advert_shift_step) % kPrintable;
  }
  const auto crc = static_cast<std::uint32_t>(zembo::CRC32::calculate(bytesOf(list)));
  const std::string actual = fmt::format("{:08x}", crc);
  // The computed digits are lower case, so capitals in the expected ones are folded before
  // comparing.
  for (std::size_t i = 0; i < kChecksumDigits; ++i) {
    const char e = expected[i] >= 'A' && expected[i] <= 'Z' ? static_cast<char>(expected[i] + 32)
                                                            : expected[i];
    if (e != actual[i]) return {};
  }
  std::vector<std::string> entries;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = list.find(',', start);
    const std::string_view item = std::string_view(list).substr(start, end - start);
    const std::size_t star = item.find('*');
    if (star <= kMostStarPosition) {  // npos, none, is past it too.
      // A prefix that is no number, or is empty, zero or negative, gives no repeats, and the item
      // is dropped. A star further along belongs to the entry's text.
      const auto count = wholeDecimal(item.substr(0, star));
      const long long repeats = count ? std::min(*count, kMostRepeats) : 0;
      for (long long k = 0; k < repeats && entries.size() < kMostAdverts; ++k) {
        entries.emplace_back(item.substr(star + 1));
      }
    } else if (entries.size() < kMostAdverts) {
      entries.emplace_back(item);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return entries;
}

// Decodes the text, checks it and reads its records, each made of two hex digits of type, four of
// length, then the value: "020003abc" is type 2 with the value "abc". Unknown types are skipped by
// their length. An incomplete header at the end stops the reading but keeps the records before it.
std::optional<MainMenuData> readMainMenuData(std::string_view text, const ServiceSettings& service,
                                             std::string_view lang) {
  std::vector<long long> key(service.menu_key.begin(), service.menu_key.end());
  // Both are divisors in the loop below, so an empty key or a zero modulus must end here.
  if (key.empty() || service.menu_modulus == 0) return {};
  std::string bytes(text);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::size_t j = i % key.size();
    bytes[i] = static_cast<char>(printable(static_cast<unsigned char>(bytes[i]), key[j]));
    // Each key entry changes after use, by the text position plus its own index: with three
    // entries, position 4 uses entry 1 and then adds 5 to it. This is why the key is a copy and
    // the text must be decoded from front to back.
    key[j] = (key[j] + static_cast<long long>(i + j)) % service.menu_modulus;
  }
  if (bytes.size() < kChecksumDigits) return {};
  const std::string_view all(bytes);
  if (zembo::Hex::hexToInt(all.substr(0, kChecksumDigits)) !=
      zembo::CRC32::calculate(bytesOf(all), kChecksumDigits)) {
    return {};
  }
  MainMenuData data;
  std::optional<std::string> section;
  std::size_t at = kChecksumDigits;
  constexpr std::size_t kHeader = 6;
  while (at < all.size()) {
    if (all.size() - at < kHeader) break;
    const int type = zembo::Hex::hexToInt(all.substr(at, 2));
    const auto length = static_cast<std::uint32_t>(zembo::Hex::hexToInt(all.substr(at + 2, 4)));
    at += kHeader;
    std::string_view record;
    // A length past the end leaves the record empty and moves `at` to the end, so this is the last
    // record handled.
    if (length <= all.size() - at) record = all.substr(at, length);
    at += std::min<std::size_t>(length, all.size() - at);
    // Records before the first language record are defaults for every language. Once a section is
    // open, buttons and texts count only if it is the section of `lang`.
    const bool other_language = section && *section != lang;
    switch (type) {
      case 1:
      case 4:
        if (other_language) break;
        // substr throws when its start lies past the end, so the start is limited to the size; a
        // record shorter than the colour gives an empty text.
        data.pjbts.push_back({std::string(record.substr(std::min<std::size_t>(6, record.size()))),
                              hexColour(record.substr(0, 6)), type == 4});
        break;
      case 2:
        if (other_language) break;
        if (record == "x") {
          data.mmsts.insert(data.mmsts.end(), 3, std::string());
        } else {
          data.mmsts.emplace_back(record);
        }
        break;
      case 3:
        section = std::string(record);
        if (record == lang) {
          // The section of the wanted language replaces the defaults gathered so far instead of
          // adding to them.
          data.pjbts.clear();
          data.mmsts.clear();
        }
        break;
      case 5: {
        // Steps are kept for all languages, as LearnButtonValues::apply sorts out the language
        // while they are played.
        LearnStep step{zembo::Hex::hexToInt(record.substr(0, 2)),
                       std::string(record.substr(std::min<std::size_t>(2, record.size())))};
        if (step.sub_type == 3 && !isWebLink(step.value)) step.value.clear();
        if (step.sub_type == 0x0E) data.allowed_to_rate = true;
        data.learn.push_back(std::move(step));
        break;
      }
      default: break;
    }
  }
  return data;
}

// Stores the value of one step and returns what the caller has to do on screen, or kNone when
// storing was enough. Steps must be applied in list order, since a draw step uses the values and
// the language left by the steps before it.
LearnButtonValues::Action LearnButtonValues::apply(const LearnStep& step, std::string_view lang) {
  const std::string_view value = step.value;
  switch (step.sub_type) {
    case 0x01: return Action::kCreateOrClear;
    case 0x02: lrnb_wfd = true; return Action::kWithdraw;
    case 0x03: lrnb_click_url = isWebLink(value) ? std::string(value) : std::string(); break;
    case 0x04: lrnb_c = hexColour(value); return Action::kFaceColour;
    case 0x05: lrnb_lc = hexColour(value); return Action::kLightColour;
    case 0x06: lrnb_tx = decimal(value); break;
    case 0x07: lrnb_ty = decimal(value); break;
    case 0x08: lrnb_tc = hexColour(value); break;
    case 0x09: lrnb_tsz = decimal(value); break;
    // Written in millionths: "500000" becomes 0.5.
    case 0x0A: lrnb_ta = decimal(value) * kMillionth; break;
    case 0x0B: lrnb_tosa = decimal(value) * kMillionth; break;
    case 0x0C:
      // Before any language step the text is drawn for everyone, afterwards only while the current
      // language is `lang`. The language step for `lang` asks for a clear, so that its text
      // replaces the default.
      if (!language || *language == lang) return Action::kDrawText;
      break;
    case 0x0D:
      language = std::string(value);
      if (value == lang) return Action::kClearText;
      break;
    default: break;
  }
  return Action::kNone;
}

std::optional<PictureSize> pngSize(std::string_view bytes) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  zembo::ByteReader in(bytesOf(bytes));
  const auto signature = in.bytes(sizeof kSignature);
  in.skip(4);  // The header chunk's length.
  const std::string chunk = in.text(4);
  // Braces fix the order of the two reads, width before height; as arguments in parentheses they
  // could run in either order.
  PictureSize size{in.u32(), in.u32()};
  // The reader is checked first, so a text too short for the header is refused before the
  // signature is compared. Nothing past the two sizes is examined.
  if (!in.ok() || !std::equal(signature.begin(), signature.end(), std::begin(kSignature)) ||
      chunk != "IHDR") {
    return {};
  }
  return size;
}

void RemoteFiles::start() {
  loadWordFilters();
  loadExtraButtons();
  loadMM();
  links_.timers.after(kInitialDataDelayMs, [this] { loadInitialData(); });
}

std::string RemoteFiles::url(std::string_view path) const {
  return links_.service.web_host + std::string(path);
}

void RemoteFiles::ipe(std::string_view what, const platform::DownloadError& error) {
  links_.trace.write(fmt::format("{}: {}", what, failureName(error.kind)));
  links_.trace.write(fmt::format("  status: {}", error.status));
  links_.trace.write(fmt::format("  text: {}", error.message));
}

void RemoteFiles::loadWordFilters() {
  links_.downloader.get({url(kFiltersPath),
                         [this](const std::string& text) { links_.name_filter.read(text); },
                         [this](const platform::DownloadError& error) { ipe("filters", error); }});
}

void RemoteFiles::loadExtraButtons() {
  // Kindle is tested first, so it wins when the Android flag is set as well.
  const char* platform = links_.flags.is_kindle    ? "&o=k"
                         : links_.flags.is_android ? "&o=a"
                                                   : "&o=i";
  links_.downloader.get({url(kButtonsPath) + platform,
                         [this](const std::string& text) { gotExtraButtonData(text); },
                         [](const platform::DownloadError&) {}});
}

void RemoteFiles::loadMM() {
  links_.downloader.get({url(kMenuPath), [this](const std::string& text) { gotMMData(text); },
                         [](const platform::DownloadError&) {}});
}

void RemoteFiles::loadInitialData() {
  links_.downloader.get({url(kInitialPath),
                         [this](const std::string& text) { gotInitialData(text); },
                         [this](const platform::DownloadError& error) {
                           ipe("initial data", error);
                           // Only an I/O failure is tried again, after the same delay and with no
                           // limit on the attempts. The other kinds end the loading.
                           if (error.kind != platform::DownloadFailure::kIo) return;
                           links_.trace.write("trying again...");
                           links_.timers.after(kInitialDataDelayMs, [this] { loadInitialData(); });
                         }});
}

void RemoteFiles::gotInitialData(std::string_view text) {
  if (got_initial_data) {
    links_.trace.write("this was called twice?");
    return;
  }
  got_initial_data = true;
  readFields(text, [this](int number, std::string_view field) { handleField(number, field); });
}

// Fields 1 and 4 are for iOS, 2 and 5 for Android, and 3 for both. The other platform's 4 or 5 is
// dropped, while its 1 or 2 falls through to optionRecord, as do all fields from 6 on.
void RemoteFiles::handleField(int number, std::string_view field) {
  const bool android = links_.flags.is_android;
  const bool ios = links_.flags.isIos();
  if (number == 3) {
    links_.server_list.internalGotIPfile(field);
  } else if ((number == 1 && ios) || (number == 2 && android)) {
    if (auto entries = readAdvertList(field, links_.service)) on_adverts(*entries);
  } else if ((number == 4 && ios) || (number == 5 && android)) {
    advertFrequency(field);
  } else if (number <= 2 || number >= 6) {
    optionRecord(field);
  }
}

// A record is a four-digit code and its value, and other codes are ignored. "00021234_5.5" enables
// the team option with team_sid 1234 and mpafts 5.5. Without an underscore mpafts stays as it is,
// and a first part of "0" changes nothing.
void RemoteFiles::optionRecord(std::string_view field) {
  if (field.size() < kOptionCodeDigits) return;
  const auto code = wholeDecimal(field.substr(0, kOptionCodeDigits));
  const std::string_view value = field.substr(kOptionCodeDigits);
  if (code == kTeamOption) {
    const std::size_t split = value.find('_');
    const std::string_view first = value.substr(0, split);
    if (first == "0") return;
    ServerList& list = links_.server_list;
    list.team_mode_option_enabled = true;
    list.team_sid = static_cast<int>(decimal(first));
    if (split != std::string_view::npos) {
      const std::string_view second = value.substr(split + 1);
      list.mpafts = decimal(second.substr(0, second.find('_')));
    }
  } else if (code == kTwinOption) {
    if (value.starts_with('1')) links_.options.allow_twins = true;
  }
}

void RemoteFiles::advertFrequency(std::string_view field) {
  const char* platform = links_.flags.isIos() ? "iOS" : "Android";
  // Text that is no number reads as 0 and so disables adverts just as a written 0 does.
  links_.options.afrq = decimal(field);
  if (links_.options.afrq == 0) {
    links_.trace.write(fmt::format("{} ads disabled", platform));
    links_.server_list.allow_ads = false;
    on_ads_disabled();
  } else {
    links_.trace.write(fmt::format("{} ads frequency {}", platform, links_.options.afrq));
    on_first_interstitial();
  }
}

void RemoteFiles::gotExtraButtonData(std::string_view text) {
  std::vector<std::string_view> items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('$', start);
    items.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // Items come in pairs, a picture address and its click link; an unpaired last item is ignored. A
  // link that is not a web link is emptied, but its picture is still loaded.
  for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
    extrabtn_click_url = isWebLink(items[i + 1]) ? std::string(items[i + 1]) : std::string();
    links_.trace.write(fmt::format("loading extra button image {}", items[i]));
    links_.downloader.get({std::string(items[i]),
                           [this](std::string bytes) { loadedExtraButton(std::move(bytes)); },
                           [](const platform::DownloadError&) {}});
  }
}

void RemoteFiles::loadedExtraButton(std::string bytes) {
  const auto size = pngSize(bytes);
  // The size comes from the picture's header, so an oversized one is refused before it reaches
  // on_extra_button. Sides from 17 to 2048 are accepted.
  if (!size || size->width > kLargestPictureSide || size->height > kLargestPictureSide) return;
  links_.trace.write("loaded extra button");
  if (size->width <= kSmallestButtonSide || size->height <= kSmallestButtonSide) return;
  ExtraButtonPicture picture{std::move(bytes), *size, extrabtn_click_url};
  if (scene_ready_) {
    on_extra_button(picture);
  } else {
    held_pictures_.push_back(std::move(picture));
  }
}

void RemoteFiles::gotMMData(std::string_view text) {
  auto data = readMainMenuData(text, links_.service, lang);
  if (!data) return;
  // Applied at once, even while the rest waits for the scene. It is only ever switched on here.
  if (data->allowed_to_rate) links_.state.allowed_to_rate = true;
  if (scene_ready_) {
    on_main_menu_data(*data);
  } else {
    held_menu_data_ = std::move(data);
  }
}

// The flag is set first, so that data arriving from now on goes straight to the callbacks. Held
// menu data is delivered before the held pictures, which keep their order of arrival.
void RemoteFiles::sceneReady() {
  scene_ready_ = true;
  if (held_menu_data_) {
    auto data = std::move(*held_menu_data_);
    // Moving the value out leaves the optional engaged, so it is reset explicitly, and before the
    // callback runs; a second call then finds nothing to deliver again.
    held_menu_data_.reset();
    on_main_menu_data(data);
  }
  auto pictures = std::move(held_pictures_);
  held_pictures_.clear();
  for (const auto& picture : pictures) on_extra_button(picture);
}

}  // namespace net
