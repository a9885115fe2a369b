/*
 * Turns short sound names into file paths and passes them to the device. A sound that failed to
 * load may go straight to play, which answers with no channel.
 */
#include "audio/sound_files.hpp"

#include <string>

namespace audio {

std::shared_ptr<platform::Sound> SoundFiles::load(std::string_view name) const {
  return device_.load(pathOf(name));
}

std::shared_ptr<platform::Sound> SoundFiles::stream(std::string_view name) const {
  return device_.stream(pathOf(name));
}

std::shared_ptr<platform::Channel> SoundFiles::play(const std::shared_ptr<platform::Sound>& sound,
                                                    const platform::PlayOptions& options) const {
  if (!sound) return nullptr;
  return device_.play(sound, options);
}

std::filesystem::path SoundFiles::pathOf(std::string_view name) const {
  return folder_ / (std::string(name) + ".mp3");
}

// Works on the caller's own pointer, which is empty afterwards, so a second call does nothing.
void stopAndDrop(std::shared_ptr<platform::Channel>& channel) {
  if (channel) channel->stop();
  channel.reset();
}

}  // namespace audio
