/*
 * Splits the built-in text at newlines into a list of names, skipping empty lines; a last line
 * without a newline still counts.
 */
#include "core/bot_names.hpp"

namespace core {

std::vector<std::string> botNames() {
  std::vector<std::string> names;
  const std::string_view text = botNamesText();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) names.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

}  // namespace core
