/*
 * Typed reading and delayed flushing on top of a platform store that may be absent. The typed
 * readers all go through getSo, which folds missing, false, NaN and empty values into one empty
 * text, so they need only look at the type that comes back. Numbers kept as text count only in the
 * exact form writtenBack gives them. setSo hands a value to the store at once and notes the time
 * in sso_lsmtm, which flushWhenDue reads and clears.
 */
#include "core/settings.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace core {
namespace {

constexpr double kFlushDelayMs = 1000;
constexpr double kPlainLow = 1e-6;  // Below this, and from kPlainHigh on, a number has an exponent.
constexpr double kPlainHigh = 1e21;

bool readsAsEmpty(const platform::StoreValue& value) {
  if (std::holds_alternative<std::monostate>(value)) return true;
  if (const bool* flag = std::get_if<bool>(&value)) return !*flag;
  if (const double* number = std::get_if<double>(&value)) return std::isnan(*number);
  if (const std::string* text = std::get_if<std::string>(&value)) return text->empty();
  return false;
}

// A number as the store's texts write it: plain digits from 1e-6 up to 1e21 ("100000", not
// "1e+05"), an exponent with no leading zeros outside that ("1e+21", "1e-7").
std::string writtenBack(double value) {
  char written[64];
  const double size = std::abs(value);
  if (value == 0 || (size >= kPlainLow && size < kPlainHigh)) {
    const auto end =
        std::to_chars(written, written + sizeof written, value, std::chars_format::fixed).ptr;
    return {written, end};
  }
  // to_chars pads the exponent to two digits, so 1e-7 arrives as "1e-07"; the loop skips the zeros
  // after the sign but keeps the last digit, giving "1e-7".
  const auto end =
      std::to_chars(written, written + sizeof written, value, std::chars_format::scientific).ptr;
  std::string text(written, end);
  const std::size_t sign = text.find_first_of("+-", text.find('e'));
  std::size_t digits = sign + 1;
  while (digits + 1 < text.size() && text[digits] == '0') ++digits;
  text.erase(sign + 1, digits - sign - 1);
  return text;
}

}  // namespace

std::optional<double> parseDecimalText(std::string_view text) {
  double value = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so "12px" parses as 12 and is caught
  // only by the end check.
  if (parsed.ec != std::errc{} || parsed.ptr != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  if (value == 0) value = 0;  // "-0" writes back as "0".
  // Other spellings of a number fail here: "007" and "1.0" parse as 7 and 1, but are written back
  // as "7" and "1".
  if (writtenBack(value) != text) return std::nullopt;
  return value;
}

platform::StoreValue Settings::getSo(std::string_view key) const {
  if (sso_ == nullptr) return std::string();
  auto value = sso_->get(key);
  if (!value || readsAsEmpty(*value)) return std::string();
  return *value;
}

void Settings::setSo(std::string_view key, platform::StoreValue value, double now_ms) {
  if (sso_ == nullptr) return;
  // Later writes leave the time alone, so steady writing can't postpone the flush: writes at 5000
  // and 5900 both go out on the first call after 6000.
  if (sso_lsmtm == -1) sso_lsmtm = now_ms;
  sso_->set(key, std::move(value));
}

void Settings::flushWhenDue(double ctm) {
  if (sso_lsmtm == -1 || ctm - sso_lsmtm <= kFlushDelayMs) return;
  if (sso_ != nullptr) sso_->flush();
  sso_lsmtm = -1;
}

std::string Settings::text(std::string_view key) const {
  auto value = getSo(key);
  if (auto* stored = std::get_if<std::string>(&value)) return *stored;
  return {};
}

bool Settings::isSet(std::string_view key) const {
  auto value = getSo(key);
  if (const auto* text = std::get_if<std::string>(&value)) return !text->empty();
  if (const auto* number = std::get_if<double>(&value)) return *number != 0;
  // What is left counts as set, including a byte array with no bytes.
  return true;
}

std::optional<std::vector<std::uint8_t>> Settings::bytes(std::string_view key) const {
  auto value = getSo(key);
  if (auto* stored = std::get_if<std::vector<std::uint8_t>>(&value)) return *stored;
  return std::nullopt;
}

std::optional<double> Settings::decimal(std::string_view key) const {
  auto value = getSo(key);
  if (auto* stored = std::get_if<std::string>(&value)) return parseDecimalText(*stored);
  return std::nullopt;
}

std::optional<int> Settings::wholeNumber(std::string_view key, double low, double high) const {
  auto value = decimal(key);
  // The range test must come before the cast, because converting a double that doesn't fit in int
  // is undefined.
  if (!value || *value != std::floor(*value) || *value < low || *value > high) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<int> Settings::cosmeticNumber() const {
  return wholeNumber("cosmetic", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

}  // namespace core
