#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/sound.hpp"

namespace audio {

/// The game's sound files in the asset folder, named as "songs/3" or "library/menu_wav" (the
/// ".mp3" is added), and the device that plays them.
class SoundFiles {
 public:
  SoundFiles(platform::SoundDevice& device, std::filesystem::path folder)
      : device_(device), folder_(std::move(folder)) {}

  /// Decodes a short sound whole; nullptr when it cannot be read.
  [[nodiscard]] std::shared_ptr<platform::Sound> load(std::string_view name) const;
  /// Opens a long sound that plays as it decodes; nullptr when it cannot be read.
  [[nodiscard]] std::shared_ptr<platform::Sound> stream(std::string_view name) const;
  /// Plays `sound` when there is one; nullptr when there is none or no channel can be had.
  [[nodiscard]] std::shared_ptr<platform::Channel> play(
      const std::shared_ptr<platform::Sound>& sound, const platform::PlayOptions& options) const;
  [[nodiscard]] platform::SoundDevice& device() const { return device_; }

 private:
  [[nodiscard]] std::filesystem::path pathOf(std::string_view name) const;

  platform::SoundDevice& device_;
  std::filesystem::path folder_;
};

/// Stops a channel, if any, and lets it go.
void stopAndDrop(std::shared_ptr<platform::Channel>& channel);

}  // namespace audio
