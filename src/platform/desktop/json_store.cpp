/*
 * Keeps the values as one JSON object in memory and writes the whole of it back on flush. open
 * decides what the store starts from: the parsed file, or an empty object when there is no file or
 * a broken one was moved away. get and set work on values_ alone, through fromJson and toJson; set
 * marks the store dirty, and flush clears the mark once replaceFileAtomically has succeeded.
 * Several sets can thus share one write, but a crash loses what was set since the last successful
 * flush. The Trace is held by reference and must outlive the store, whose destructor may still
 * write to it.
 */
#include "platform/desktop/json_store.hpp"

#include <fmt/format.h>

#include <cmath>
#include <system_error>

#include "platform/desktop/file_system.hpp"

namespace platform::desktop {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr mode_t kPrivateMode = 0600;  // Preferences are the user's alone.

/// A stored JSON value as a store value; nothing for a form that the store does not make.
std::optional<StoreValue> fromJson(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return StoreValue{};
    case json::value_t::boolean: return StoreValue{value.get<bool>()};
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    // The three number kinds all become double, so 3 in the file reads as 3.0 and integers beyond
    // 2^53 may be rounded.
    case json::value_t::number_float: return StoreValue{value.get<double>()};
    case json::value_t::string: return StoreValue{value.get<std::string>()};
    case json::value_t::array: {
      std::vector<std::uint8_t> bytes;
      bytes.reserve(value.size());
      for (const auto& element : value) {
        // One element such as 256, -1 or 1.5 makes the whole array unreadable, rather than giving
        // back part of the bytes.
        if (!element.is_number_unsigned() || element.get<std::uint64_t>() > 255) return {};
        bytes.push_back(static_cast<std::uint8_t>(element.get<std::uint64_t>()));
      }
      return StoreValue{std::move(bytes)};
    }
    default: return std::nullopt;
  }
}

json toJson(const StoreValue& value) {
  struct Visitor {
    json operator()(std::monostate) const { return nullptr; }
    json operator()(bool flag) const { return flag; }
    json operator()(double number) const { return number; }
    json operator()(const std::string& text) const { return text; }
    json operator()(const std::vector<std::uint8_t>& bytes) const {
      json array = json::array();  // Stays an array when empty.
      for (std::uint8_t byte : bytes) array.push_back(static_cast<unsigned>(byte));
      return array;
    }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace

std::unique_ptr<JsonStore> JsonStore::open(const fs::path& path, Trace& trace) {
  std::error_code error;
  if (!fs::exists(path, error)) {
    if (error) {
      trace.write(fmt::format("store: cannot look at {}: {}", path.string(), error.message()));
      return nullptr;
    }
    // Nothing is written yet: the file appears with the first flush after a set. The constructor
    // is private, so make_unique could not call it.
    return std::unique_ptr<JsonStore>(new JsonStore(path, json::object(), trace));
  }
  auto bytes = fs::is_regular_file(path, error) ? readWholeFile(path) : std::nullopt;
  if (!bytes) {
    trace.write(fmt::format("store: cannot read {}", path.string()));
    return nullptr;
  }
  // With exceptions turned off, bad text or an empty file gives a discarded value, which is no
  // object; "[1]" parses but fails the same test.
  json values = json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (values.is_object()) return std::unique_ptr<JsonStore>(new JsonStore(path, values, trace));

  const fs::path aside = asideName(path);
  fs::rename(path, aside, error);
  if (error) {
    trace.write(fmt::format("store: cannot set {} aside: {}", path.string(), error.message()));
    return nullptr;
  }
  trace.write(fmt::format("store: {} was broken and is kept as {}", path.string(), aside.string()));
  return std::unique_ptr<JsonStore>(new JsonStore(path, json::object(), trace));
}

fs::path JsonStore::asideName(const fs::path& path) {
  fs::path candidate = path.string() + ".broken";
  // A rename would replace an existing file, so taken names are skipped: with ".broken" and
  // ".broken-2" present the result ends in ".broken-3".
  for (int number = 2; fs::exists(candidate); ++number) {
    candidate = fmt::format("{}.broken-{}", path.string(), number);
  }
  return candidate;
}

JsonStore::JsonStore(fs::path path, json values, Trace& trace)
    : path_(std::move(path)), values_(std::move(values)), trace_(trace) {}

JsonStore::~JsonStore() { flush(); }

std::optional<StoreValue> JsonStore::get(std::string_view key) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return fromJson(*found);
}

bool JsonStore::set(std::string_view key, StoreValue value) {
  // JSON holds no NaN or infinity: such a number replaces the old value with null, which reads
  // as nothing, as a NaN must.
  const double* number = std::get_if<double>(&value);
  // Kept as it is, a NaN would be read back as NaN until the store was reopened, since dump writes
  // it as null.
  values_[std::string(key)] = number && !std::isfinite(*number) ? json(nullptr) : toJson(value);
  dirty_ = true;
  return true;
}

bool JsonStore::flush() {
  if (!dirty_) return true;
  // Text that is not UTF-8 cannot be JSON; its bad bytes are written as U+FFFD.
  const std::string text = values_.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  FileWrite written = replaceFileAtomically(path_, {data, text.size()}, kPrivateMode);
  if (!written.ok) {
    trace_.write("store: " + written.error);
    return false;  // Still dirty: the next flush tries again.
  }
  dirty_ = false;
  return true;
}

}  // namespace platform::desktop
