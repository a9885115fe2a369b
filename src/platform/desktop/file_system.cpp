/*
 * Works out where the game's files live, and reads and replaces files whole. Variables come in
 * through an Environment function, so the folder rules can run on made-up values as well as on the
 * process's own. home and baseFolder supply the bases for storePath and desktopPath, and
 * desktopPath also passes the lines of user-dirs.dirs through desktopEntry. replaceFileAtomically
 * depends on the order of its steps: temporary file, mode, bytes, sync, close, rename, folder
 * sync. A failure up to the rename leaves the old file in place.
 */
#include "platform/desktop/file_system.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace platform::desktop {
namespace {

namespace fs = std::filesystem;

/// The home folder, "/" when even that is unknown.
fs::path home(const Environment& environment) {
  auto value = environment("HOME");
  return value && !value->empty() ? fs::path(*value) : fs::path("/");
}

/// An XDG base folder: the variable when it holds an absolute path, else the fallback.
fs::path baseFolder(const Environment& environment, std::string_view name,
                    const fs::path& fallback) {
  auto value = environment(name);
  // A relative value is ignored, as the XDG rules ask; an empty one is not absolute either, so it
  // falls back too.
  if (value && fs::path(*value).is_absolute()) return *value;
  return fallback;
}

/// The value of XDG_DESKTOP_DIR in one line of user-dirs.dirs: "$HOME/..." or an absolute path.
std::optional<fs::path> desktopEntry(std::string_view line, const fs::path& home_folder) {
  constexpr std::string_view kKey = "XDG_DESKTOP_DIR=";
  const auto start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos || line.substr(start, kKey.size()) != kKey) return {};
  auto value = line.substr(start + kKey.size());
  if (value.size() < 2 || value.front() != '"') return {};
  const auto close = value.find('"', 1);
  if (close == std::string_view::npos) return {};
  value = value.substr(1, close - 1);
  constexpr std::string_view kHome = "$HOME";
  if (value.substr(0, kHome.size()) == kHome) {
    auto rest = value.substr(kHome.size());
    if (rest.empty()) return home_folder;
    // "$HOMEwork" merely starts with the same letters and names no folder under home.
    if (rest.front() != '/') return {};
    // The slash is dropped because joining an absolute path would replace home_folder:
    // "$HOME/Desk" gives home_folder / "Desk".
    return home_folder / fs::path(rest.substr(1));
  }
  if (!value.empty() && value.front() == '/') return fs::path(value);
  return {};
}

std::string errorText(int number) { return std::strerror(number); }

/// Writes every byte to the descriptor; false with errno set on failure.
bool writeAll(int descriptor, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      // A signal that arrives before a byte was written is no failure, so the same range is tried
      // again.
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

Environment processEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

fs::path storePath(const Environment& environment) {
  return baseFolder(environment, "XDG_DATA_HOME", home(environment) / ".local/share") /
         "noodleboop" / "game.json";
}

fs::path desktopPath(const Environment& environment) {
  const fs::path home_folder = home(environment);
  const fs::path config = baseFolder(environment, "XDG_CONFIG_HOME", home_folder / ".config");
  // When the file is missing, the first getline fails and found stays empty, which leads to the
  // default below.
  std::ifstream dirs(config / "user-dirs.dirs");
  std::optional<fs::path> found;
  for (std::string line; std::getline(dirs, line);) {
    if (auto entry = desktopEntry(line, home_folder)) found = entry;  // The last one counts.
  }
  return found ? *found : home_folder / "Desktop";
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) return std::nullopt;
  return bytes;
}

FileWrite replaceFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes,
                                mode_t mode) {
  auto fail = [&](std::string_view step, int number) {
    return FileWrite{false, fmt::format("{}: {} {}", path.string(), step, errorText(number))};
  };
  // A bare "game.json" has no parent, so "." stands in and the folder calls below get a usable
  // path.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::error_code made;
  fs::create_directories(folder, made);
  if (made) return FileWrite{false, fmt::format("{}: {}", folder.string(), made.message())};

  std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  // The temporary file shares the target's folder because rename cannot cross file systems.
  // mkostemp fills in the X's in place, so the string then holds the real name for the later
  // rename and unlink.
  const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return fail("cannot make a temporary file:", errno);
  auto abandon = [&](std::string_view step) {
    // Saved first, since close and unlink may change errno.
    const int number = errno;
    ::close(descriptor);
    ::unlink(temporary.c_str());
    return fail(step, number);
  };
  // mkostemp creates the file with mode 0600; fchmod then sets the exact mode, unaffected by the
  // umask.
  if (::fchmod(descriptor, mode) != 0) return abandon("cannot set the mode:");
  if (!writeAll(descriptor, bytes)) return abandon("cannot write:");
  // Synced before the rename, or a crash could leave the final name on data that had not reached
  // the disk.
  if (::fsync(descriptor) != 0) return abandon("cannot sync:");
  // From here on abandon no longer fits, as it would close the descriptor a second time.
  if (::close(descriptor) != 0) {
    const int number = errno;
    ::unlink(temporary.c_str());
    return fail("cannot close:", number);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int number = errno;
    ::unlink(temporary.c_str());
    return fail("cannot rename:", number);
  }
  // The rename itself is durable only once the folder is synced.
  const int folder_descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_descriptor >= 0) {
    ::fsync(folder_descriptor);
    ::close(folder_descriptor);
  }
  return FileWrite{true, {}};
}

DesktopFiles::DesktopFiles(const Environment& environment) : desktop_(desktopPath(environment)) {
  char* base = SDL_GetBasePath();  // The program's folder, with a closing slash.
  const fs::path program_folder = fs::path(base != nullptr ? base : "").parent_path();
  SDL_free(base);
  // A build keeps the assets beside the program; an installed game keeps them under
  // <prefix>/share, beside <prefix>/bin.
  assets_ = program_folder / "assets";
  // A base of "/usr/bin/" gives the program folder "/usr/bin", whose parent "/usr" leads to
  // "/usr/share/noodleboop/assets".
  const fs::path installed = program_folder.parent_path() / "share" / "noodleboop" / "assets";
  std::error_code error;
  // The folder beside the program wins when both exist, and stays chosen when neither does.
  if (!fs::is_directory(assets_, error) && fs::is_directory(installed, error)) assets_ = installed;
}

}  // namespace platform::desktop
