/*
 * Names the sheets' level files and turns lists of numbers into one line of text and back. Both
 * kinds of name share one stem, so they differ only in the extension. Reading is all or nothing,
 * while writing rounds, so a list read back can differ slightly from the one written.
 */
#include "atlas/prebuilt_sheets.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace atlas {

namespace {

std::string levelStem(int sheet, int level) {
  return "sheet" + std::to_string(sheet) + "_" + static_cast<char>('a' + level);
}

}  // namespace

std::string sheetImageName(int sheet, int level) { return levelStem(sheet, level) + ".png"; }

std::string sheetFileName(int sheet, int level) { return levelStem(sheet, level) + ".pixels"; }

std::optional<std::vector<double>> parseNumberList(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.remove_suffix(1);
  }
  std::vector<double> numbers;
  // Empty text is an empty list, not a failure; an empty part, as in "1,,2" or "1,", fails below.
  if (text.empty()) return numbers;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view part = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    double value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The end check refuses "12x", and isfinite refuses the "inf" and "nan" that from_chars
    // accepts.
    if (error != std::errc() || end != part.data() + part.size() || !std::isfinite(value)) {
      return std::nullopt;
    }
    numbers.push_back(value);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return numbers;
}

std::string formatNumberList(const std::vector<double>& numbers) {
  std::string line;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) line += ',';
    const double rounded = std::round(numbers[i] * 10000) / 10000;
    char buffer[48];
    // Negative zero also equals 0, so -0.00001 is written 0, not -0.
    std::snprintf(buffer, sizeof buffer, "%.4f", rounded == 0 ? 0.0 : rounded);
    std::string number = buffer;
    // Trailing zeros say nothing: 52.0000 is written 52, 70.8500 is 70.85.
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.') number.pop_back();
    line += number;
  }
  return line;
}

}  // namespace atlas
