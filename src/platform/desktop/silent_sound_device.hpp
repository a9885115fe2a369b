#pragma once

#include "platform/sound.hpp"

namespace platform::desktop {

/// The sound output of a machine that has none: every sound and channel is there and does
/// nothing, so the game runs as usual, silently. It reads no file.
class SilentSoundDevice final : public SoundDevice {
 public:
  std::shared_ptr<Sound> load(const std::filesystem::path& path) override;
  std::shared_ptr<Sound> stream(const std::filesystem::path& path) override;
  std::shared_ptr<Sound> generate(SampleSource source) override;
  std::shared_ptr<Channel> play(const std::shared_ptr<Sound>& sound,
                                const PlayOptions& options) override;
  void poll() override {}
};

}  // namespace platform::desktop
