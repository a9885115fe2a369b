/*
 * Decides whether a name passes by building three reduced views of it and holding each against its
 * own word list. read fills those lists, and gdnm lower-cases the name but not the entries, so an
 * entry with capitals matches nothing. With empty lists only the digit rule can reject a name.
 */
#include "net/name_filter.hpp"

#include <utf8proc.h>

namespace net {
namespace {

constexpr int kRejectedDigitRun = 7;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool anyOccurs(const std::vector<std::string>& entries, std::string_view text) {
  // An empty entry would be found in every text and reject every name; read keeps empty lines out
  // of the lists.
  for (const std::string& entry : entries) {
    if (text.find(entry) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

std::string lowerCase(std::string_view text) {
  std::string lower;
  lower.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    utf8proc_int32_t code = 0;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at);
    const utf8proc_ssize_t used =
        utf8proc_iterate(bytes, static_cast<utf8proc_ssize_t>(text.size() - at), &code);
    // The decoder reports a bad sequence with a negative count. One byte is copied and skipped, so
    // the loop always advances and can pick up again at the next valid character.
    if (used <= 0) {
      lower.push_back(text[at]);
      ++at;
      continue;
    }
    utf8proc_uint8_t encoded[4];
    const utf8proc_ssize_t length = utf8proc_encode_char(utf8proc_tolower(code), encoded);
    lower.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(length));
    at += static_cast<std::size_t>(used);
  }
  return lower;
}

bool NameFilter::gdnm(std::string_view name) const {
  std::string spaced;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ' ' && i > 0 && name[i - 1] == ' ') continue;
    spaced.push_back(name[i]);
  }
  std::string compact;
  std::string words;
  int digits = 0;
  bool after_other = false;
  for (const char c : name) {
    if (isLetter(c) || isDigit(c)) {
      compact.push_back(c);
      words.push_back(c);
      after_other = false;
      if (isDigit(c)) {
        // Only a letter resets the count, so separators do not break a run: "12-34-567" reaches
        // seven and is rejected, while "123a4567" passes.
        if (++digits >= kRejectedDigitRun) return false;
      } else {
        digits = 0;
      }
    } else {
      // A whole run of other characters becomes one space. Bytes of non-ASCII letters count as
      // such characters, so they also split words.
      if (!after_other) words.push_back(' ');
      after_other = true;
    }
  }
  if (anyOccurs(flt_a, lowerCase(spaced))) return false;
  if (anyOccurs(flt_g, lowerCase(compact))) return false;
  const std::string lower_words = lowerCase(words);
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = lower_words.find(' ', start);
    const std::string_view word =
        std::string_view(lower_words).substr(start, end == std::string::npos ? end : end - start);
    for (const std::string& forbidden : flt_w) {
      if (word == forbidden) return false;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

void NameFilter::read(std::string_view text) {
  if (text.empty()) return;
  std::vector<std::string>* list = &flt_a;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    // A heading switches the list for the lines after it and is not stored itself. Lines before
    // the first heading go to flt_a, and the empty line between "\r" and "\n" is skipped.
    if (line.find("flt_a:") != std::string_view::npos) {
      list = &flt_a;
    } else if (line.find("flt_g:") != std::string_view::npos) {
      list = &flt_g;
    } else if (line.find("flt_w:") != std::string_view::npos) {
      list = &flt_w;
    } else if (!line.empty()) {
      list->emplace_back(line);
    }
    start = end + 1;
  }
}

}  // namespace net
