/*
 * Stands in for sound output with objects that hold no samples. Loading, streaming and generating
 * ignore their arguments and return a new SilentSound, so callers get a usable object instead of
 * null even for a file that does not exist. Playing returns a channel that nothing moves forward,
 * so on_complete is not called here.
 */
#include "platform/desktop/silent_sound_device.hpp"

namespace platform::desktop {

namespace {

class SilentSound final : public Sound {
 public:
  [[nodiscard]] double lengthMs() const override { return 0; }
  std::size_t extract(std::size_t /*frames*/, std::vector<float>& /*samples*/) override {
    return 0;
  }
};

/// Stands still where it was started, and never ends by itself.
class SilentChannel final : public Channel {
 public:
  explicit SilentChannel(double position_ms) : position_ms_(position_ms) {}
  void setVolume(double /*volume*/) override {}
  [[nodiscard]] double positionMs() const override { return position_ms_; }
  void stop() override {}

 private:
  double position_ms_;
};

}  // namespace

std::shared_ptr<Sound> SilentSoundDevice::load(const std::filesystem::path& /*path*/) {
  return std::make_shared<SilentSound>();
}

std::shared_ptr<Sound> SilentSoundDevice::stream(const std::filesystem::path& /*path*/) {
  return std::make_shared<SilentSound>();
}

std::shared_ptr<Sound> SilentSoundDevice::generate(SampleSource /*source*/) {
  return std::make_shared<SilentSound>();
}

std::shared_ptr<Channel> SilentSoundDevice::play(const std::shared_ptr<Sound>& /*sound*/,
                                                 const PlayOptions& options) {
  // Only the start is kept: with start_ms 1500, positionMs() returns 1500 for the channel's whole
  // life, also after stop().
  return std::make_shared<SilentChannel>(options.start_ms);
}

}  // namespace platform::desktop
