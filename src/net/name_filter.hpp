#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace net {

/// gdnm: whether another player's name may be shown. It rejects a long run of digits and any
/// name that holds a word of the three downloaded word lists.
class NameFilter {
 public:
  /// True: show the name; false: show it as empty.
  [[nodiscard]] bool gdnm(std::string_view name) const;
  /// gotFilters: fills the lists from the text of the word-filter file.
  void read(std::string_view text);

  std::vector<std::string> flt_a;  ///< Found anywhere in the lower-cased name, spaces collapsed.
  std::vector<std::string> flt_g;  ///< Found anywhere in its letters and digits alone.
  std::vector<std::string> flt_w;  ///< Equal to one of its words.
};

/// The full lower-casing of a UTF-8 text; bytes that are no UTF-8 stay as they are.
[[nodiscard]] std::string lowerCase(std::string_view text);

}  // namespace net
