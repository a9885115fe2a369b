#include "core/settings.hpp"

#include <charconv>
#include <cmath>

namespace core {
namespace {

constexpr double kFlushDelayMs = 1000;
constexpr double kLargestFixed = 1e21;   // From here on a number's text form has an exponent.
constexpr double kSmallestFixed = 1e-6;  // Below this, too.

bool readsAsEmpty(const platform::StoreValue& value) {
  if (std::holds_alternative<std::monostate>(value)) return true;
  if (const bool* flag = std::get_if<bool>(&value)) return !*flag;
  if (const double* number = std::get_if<double>(&value)) return std::isnan(*number);
  if (const std::string* text = std::get_if<std::string>(&value)) return text->empty();
  return false;
}

}  // namespace

std::optional<double> parseDecimalText(std::string_view text) {
  double value = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
  if (parsed.ec != std::errc{} || parsed.ptr != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  if (value == 0) value = 0;  // "-0" writes back as "0".
  // Whole numbers such as scores are written out in full ("1000000", never "1e+06"), as the
  // text form of a number is for every value a player can reach.
  char written[64];
  const auto format = std::fabs(value) < kLargestFixed && std::fabs(value) >= kSmallestFixed
                          ? std::chars_format::fixed
                          : std::chars_format::general;
  const auto back = std::to_chars(written, written + sizeof written, value, format);
  if (std::string_view(written, static_cast<std::size_t>(back.ptr - written)) != text) {
    return std::nullopt;
  }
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
  if (!value || *value != std::floor(*value) || *value < low || *value > high) return std::nullopt;
  return static_cast<int>(*value);
}

}  // namespace core
