/*
 * Connects the runtime's system calls to SDL and filters what passes through. openLink hands a
 * link to SDL_OpenURL once isWebLink has accepted it, and language cuts SDL's first preferred
 * locale down with languageOf. Both helpers depend on their text alone, without SDL or stored
 * state.
 */
#include "platform/desktop/desktop_system.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace platform::desktop {
namespace {

constexpr std::string_view kFallbackLanguage = "en";

// The prefix must be given in lower case, since the folding is applied to the text alone.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == lower;
         });
}

}  // namespace

bool isWebLink(std::string_view url) {
  std::string_view rest;
  if (startsWithNoCase(url, "https://")) rest = url.substr(8);
  else if (startsWithNoCase(url, "http://")) rest = url.substr(7);
  else return false;
  const bool clean = std::ranges::all_of(url, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 32 && byte != 127;
  });
  const auto host_end = rest.find_first_of("/?#");
  const auto host = rest.substr(0, host_end);
  return clean && !host.empty() && host.front() != '@' && host.front() != ':';
}

std::string languageOf(std::string_view locale) {
  auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  // "pt" and "pt_BR" pass; "fil" fails on its third letter and falls back instead of being cut to
  // "fi", another language.
  const bool two_letters = locale.size() >= 2 && isLetter(locale[0]) && isLetter(locale[1]) &&
                           (locale.size() == 2 || !isLetter(locale[2]));
  if (!two_letters) return std::string(kFallbackLanguage);
  std::string language(locale.substr(0, 2));
  for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return language;
}

std::string DesktopSystem::language() const {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string language(kFallbackLanguage);
  if (locales != nullptr && locales[0].language != nullptr)
    language = languageOf(locales[0].language);
  // Freed after languageOf has made its own copy of the letters.
  SDL_free(locales);
  return language;
}

void DesktopSystem::setKeepAwake(bool on) {
  if (on) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

bool DesktopSystem::openLink(std::string_view url) {
  if (!isWebLink(url)) return false;
  return SDL_OpenURL(std::string(url).c_str()) == 0;
}

}  // namespace platform::desktop
