#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

/// The built-in names of the offline game's bots, one a line.
[[nodiscard]] std::string_view botNamesText();
/// The names as a list, blank lines left out.
[[nodiscard]] std::vector<std::string> botNames();

}  // namespace core
