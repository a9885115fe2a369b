#include "platform/desktop/openal_sound_device.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "platform/desktop/mp3_decoder.hpp"
#include "platform/desktop/silent_sound_device.hpp"

namespace platform::desktop {

namespace {

/// Sends what is written to standard error to nowhere while it lives.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && nowhere >= 0) ::dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) ::close(nowhere);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

constexpr std::size_t kSamplesPerFrame = 2;
constexpr ALsizei kBytesPerFrame = sizeof(float) * kSamplesPerFrame;

double framesToMs(std::size_t frames) { return static_cast<double>(frames) * 1000.0 / kSoundRate; }

std::size_t msToFrames(double ms) {
  constexpr double kLongestMs = 1e12;  // 31 years: later than any sound ends.
  if (!(ms > 0)) return 0;             // Also NaN.
  return static_cast<std::size_t>(std::min(ms, kLongestMs) * kSoundRate / 1000.0);
}

/// A sound decoded whole.
class WholeSound final : public Sound {
 public:
  explicit WholeSound(std::vector<float> samples) : samples_(std::move(samples)) {}
  [[nodiscard]] double lengthMs() const override { return framesToMs(lengthFrames()); }
  [[nodiscard]] std::size_t lengthFrames() const { return samples_.size() / kSamplesPerFrame; }
  [[nodiscard]] const std::vector<float>& samples() const { return samples_; }

  std::size_t extract(std::size_t frames, std::vector<float>& samples) override {
    const std::size_t taken = std::min(frames, lengthFrames() - extracted_frames_);
    const auto from =
        samples_.begin() + static_cast<std::ptrdiff_t>(extracted_frames_ * kSamplesPerFrame);
    samples.insert(samples.end(), from,
                   from + static_cast<std::ptrdiff_t>(taken * kSamplesPerFrame));
    extracted_frames_ += taken;
    return taken;
  }

 private:
  std::vector<float> samples_;
  std::size_t extracted_frames_ = 0;
};

/// A long mp3: each channel opens a decoder of its own; extract() has one more.
class StreamedSound final : public Sound {
 public:
  StreamedSound(std::filesystem::path path, Mp3Decoder extractor)
      : path_(std::move(path)), extractor_(std::move(extractor)) {}
  [[nodiscard]] double lengthMs() const override { return framesToMs(extractor_.lengthFrames()); }
  [[nodiscard]] std::size_t lengthFrames() const { return extractor_.lengthFrames(); }
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

  std::size_t extract(std::size_t frames, std::vector<float>& samples) override {
    const std::size_t old_size = samples.size();
    samples.resize(old_size + frames * kSamplesPerFrame);
    const std::size_t taken =
        extractor_.read(std::span(samples).subspan(old_size, frames * kSamplesPerFrame));
    samples.resize(old_size + taken * kSamplesPerFrame);
    return taken;
  }

 private:
  std::filesystem::path path_;
  Mp3Decoder extractor_;
};

class GeneratedSound final : public Sound {
 public:
  explicit GeneratedSound(SampleSource source) : source(std::move(source)) {}
  [[nodiscard]] double lengthMs() const override { return 0; }
  std::size_t extract(std::size_t /*frames*/, std::vector<float>& /*samples*/) override {
    return 0;  // Its samples exist only as they are asked for.
  }

  SampleSource source;
};

}  // namespace

/// An OpenAL source playing one sound, which it keeps alive. It owns its source and buffers
/// until it ends.
class Voice : public Channel {
 public:
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;
  // Each kind of voice calls release() in its own destructor, while its buffers still exist.
  ~Voice() override = default;

  void setVolume(double volume) override {
    if (source_ != 0) alSourcef(source_, AL_GAIN, static_cast<float>(std::clamp(volume, 0.0, 1.0)));
  }
  [[nodiscard]] double positionMs() const override {
    return framesToMs(ended_ ? end_frame_ : positionFrames());
  }
  void stop() override { end(false); }

  /// Begins playing; false when OpenAL had no source or buffer to spare.
  virtual bool start(const PlayOptions& options) = 0;
  /// Refills what has played; poll() calls it before it asks about the end.
  virtual void feed() {}
  /// Played to its end: poll() ends the channel and reports it.
  [[nodiscard]] virtual bool playedOut() const = 0;
  [[nodiscard]] bool ended() const { return ended_; }
  [[nodiscard]] std::size_t framesFed() const { return frames_fed_; }

  /// Frees the OpenAL objects and freezes the position; reports nothing by itself.
  void end(bool played_out) {
    if (ended_) return;
    end_frame_ = played_out ? finalFrame() : positionFrames();
    ended_ = true;
    release();
  }

 protected:
  Voice() = default;

  /// Makes the source; false when OpenAL had none left.
  bool makeSource(double volume) {
    alGetError();
    alGenSources(1, &source_);
    if (alGetError() != AL_NO_ERROR) {
      source_ = 0;
      return false;
    }
    // Stereo plays left to left and right to right, as it was made.
    if (alIsExtensionPresent("AL_SOFT_direct_channels")) {
      alSourcei(source_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    setVolume(volume);
    return true;
  }
  [[nodiscard]] ALint sourceState() const {
    ALint state = AL_STOPPED;
    if (source_ != 0) alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state;
  }
  [[nodiscard]] std::size_t sampleOffset() const {
    ALint offset = 0;
    if (source_ != 0) alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    return static_cast<std::size_t>(std::max(offset, 0));
  }
  /// The frame that plays now.
  [[nodiscard]] virtual std::size_t positionFrames() const = 0;
  /// The frame a channel that played out ends on.
  [[nodiscard]] virtual std::size_t finalFrame() const = 0;
  virtual void releaseBuffers() = 0;

  /// Deletes the source, then the buffers, which cannot go while a source holds them.
  void release() {
    if (source_ != 0) {
      alSourceStop(source_);
      alDeleteSources(1, &source_);
      source_ = 0;
    }
    releaseBuffers();
  }

  ALuint source_ = 0;
  std::size_t frames_fed_ = 0;

 private:
  bool ended_ = false;
  std::size_t end_frame_ = 0;
};

namespace {

/// A sound decoded whole, in one buffer; OpenAL itself loops it, so a loop never runs dry.
class WholeVoice final : public Voice {
 public:
  explicit WholeVoice(std::shared_ptr<WholeSound> sound) : whole_(std::move(sound)) {}
  ~WholeVoice() override { release(); }

  bool start(const PlayOptions& options) override {
    const std::size_t length = whole_->lengthFrames();
    const std::size_t start = msToFrames(options.start_ms);
    if (length == 0 || start >= length) {
      empty_ = true;  // Nothing to play: it ends at the next poll.
      return true;
    }
    if (!makeSource(options.volume)) return false;
    alGetError();
    alGenBuffers(1, &buffer_);
    if (alGetError() != AL_NO_ERROR) {
      buffer_ = 0;
      return false;
    }
    alBufferData(buffer_, AL_FORMAT_STEREO_FLOAT32, whole_->samples().data(),
                 static_cast<ALsizei>(length) * kBytesPerFrame, kSoundRate);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_));
    alSourcei(source_, AL_LOOPING, options.loop ? AL_TRUE : AL_FALSE);
    alSourcei(source_, AL_SAMPLE_OFFSET, static_cast<ALint>(start));
    alSourcePlay(source_);
    frames_fed_ = length;
    return alGetError() == AL_NO_ERROR;
  }
  [[nodiscard]] bool playedOut() const override { return empty_ || sourceState() == AL_STOPPED; }

 protected:
  [[nodiscard]] std::size_t positionFrames() const override {
    // A source that has stopped by itself tells offset 0; it stands at its end.
    return !empty_ && sourceState() == AL_STOPPED ? finalFrame() : sampleOffset();
  }
  [[nodiscard]] std::size_t finalFrame() const override { return whole_->lengthFrames(); }
  void releaseBuffers() override {
    if (buffer_ != 0) {
      alDeleteBuffers(1, &buffer_);
      buffer_ = 0;
    }
  }

 private:
  std::shared_ptr<WholeSound> whole_;
  ALuint buffer_ = 0;
  bool empty_ = false;
};

/// A channel fed in pieces: a few buffers queued, each refilled once it has played.
class QueuedVoice : public Voice {
 public:
  ~QueuedVoice() override { release(); }

  void feed() override {
    if (ended()) return;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(source_, 1, &buffer);
      const std::size_t slot = slotOf(buffer);
      played_frames_ += frames_in_[slot];
      frames_in_[slot] = 0;
      idle_[idle_count_++] = buffer;
    }
    while (!exhausted_ && idle_count_ > 0) {
      const std::size_t frames = produce(chunk_);
      if (ended()) return;  // The producer stopped its own channel.
      if (frames < chunk_.size() / kSamplesPerFrame) exhausted_ = true;
      if (frames == 0) break;
      const ALuint buffer = idle_[--idle_count_];
      alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, chunk_.data(),
                   static_cast<ALsizei>(frames) * kBytesPerFrame, kSoundRate);
      alSourceQueueBuffers(source_, 1, &buffer);
      frames_in_[slotOf(buffer)] = frames;
      frames_fed_ += frames;
    }
    // Starts it, or starts it again after it ran dry because poll() came too late.
    if (idle_count_ < kQueued && sourceState() != AL_PLAYING) alSourcePlay(source_);
  }
  [[nodiscard]] bool playedOut() const override {
    return exhausted_ && sourceState() != AL_PLAYING;
  }

 protected:
  static constexpr std::size_t kQueued = OpenAlSoundDevice::kQueuedBuffers;

  explicit QueuedVoice(std::size_t buffer_frames) : chunk_(buffer_frames * kSamplesPerFrame) {}

  /// Makes the source and buffers; false when OpenAL had none left.
  bool makeQueue(double volume) {
    if (!makeSource(volume)) return false;
    alGetError();
    alGenBuffers(static_cast<ALsizei>(kQueued), buffers_.data());
    if (alGetError() != AL_NO_ERROR) {
      buffers_.fill(0);
      return false;
    }
    idle_ = buffers_;
    idle_count_ = kQueued;
    return true;
  }
  /// Writes the next frames into `samples`; fewer than it holds ends the sound after them.
  virtual std::size_t produce(std::span<float> samples) = 0;

  /// Frames that have played through.
  [[nodiscard]] std::size_t playedFrames() const {
    // A source that ran dry has played all that is queued, but tells offset 0.
    if (sourceState() != AL_STOPPED) return played_frames_ + sampleOffset();
    std::size_t queued = 0;
    for (const std::size_t frames : frames_in_) queued += frames;
    return played_frames_ + queued;
  }
  [[nodiscard]] std::size_t fedFrames() const { return frames_fed_; }
  void releaseBuffers() override {
    if (buffers_[0] != 0) {
      alDeleteBuffers(static_cast<ALsizei>(kQueued), buffers_.data());
      buffers_.fill(0);
    }
  }

 private:
  [[nodiscard]] std::size_t slotOf(ALuint buffer) const {
    return static_cast<std::size_t>(std::find(buffers_.begin(), buffers_.end(), buffer) -
                                    buffers_.begin()) %
           kQueued;
  }

  std::vector<float> chunk_;
  std::array<ALuint, kQueued> buffers_{};
  std::array<std::size_t, kQueued> frames_in_{};
  std::array<ALuint, kQueued> idle_{};
  std::size_t idle_count_ = 0;
  std::size_t played_frames_ = 0;
  bool exhausted_ = false;
};

/// A long mp3, decoded a few buffers ahead of what plays.
class StreamVoice final : public QueuedVoice {
 public:
  StreamVoice(std::shared_ptr<StreamedSound> sound, Mp3Decoder decoder)
      : QueuedVoice(OpenAlSoundDevice::kStreamBufferFrames),
        streamed_(std::move(sound)),
        decoder_(std::move(decoder)) {}

  bool start(const PlayOptions& options) override {
    if (!makeQueue(options.volume)) return false;
    loop_ = options.loop;
    start_frame_ = msToFrames(options.start_ms);
    // A start past the end plays nothing, and the channel ends at the next poll.
    const std::size_t length = streamed_->lengthFrames();
    past_end_ = start_frame_ > 0 &&
                ((length > 0 && start_frame_ >= length) || !decoder_.seek(start_frame_));
    feed();
    return true;
  }

 protected:
  std::size_t produce(std::span<float> samples) override {
    if (past_end_) return 0;
    std::size_t frames = decoder_.read(samples);
    // A loop goes on from the beginning within the same buffer, so its seam has no gap.
    while (loop_ && frames * kSamplesPerFrame < samples.size() && decoder_.seek(0)) {
      const std::size_t more = decoder_.read(samples.subspan(frames * kSamplesPerFrame));
      if (more == 0) break;
      frames += more;
    }
    return frames;
  }
  [[nodiscard]] std::size_t positionFrames() const override {
    const std::size_t frame = start_frame_ + playedFrames();
    const std::size_t length = streamed_->lengthFrames();
    return loop_ && length > 0 ? frame % length : frame;
  }
  [[nodiscard]] std::size_t finalFrame() const override { return start_frame_ + fedFrames(); }

 private:
  std::shared_ptr<StreamedSound> streamed_;
  Mp3Decoder decoder_;
  std::size_t start_frame_ = 0;
  bool loop_ = false;
  bool past_end_ = false;
};

/// A generated sound: each buffer is one request to its source, made inside poll().
class GeneratedVoice final : public QueuedVoice {
 public:
  explicit GeneratedVoice(std::shared_ptr<GeneratedSound> sound)
      : QueuedVoice(kGeneratedFrames), generated_(std::move(sound)) {}

  bool start(const PlayOptions& options) override { return makeQueue(options.volume); }

 protected:
  std::size_t produce(std::span<float> samples) override {
    if (!generated_->source) return 0;
    return std::min(generated_->source(samples), samples.size() / kSamplesPerFrame);
  }
  [[nodiscard]] std::size_t positionFrames() const override { return playedFrames(); }
  [[nodiscard]] std::size_t finalFrame() const override { return fedFrames(); }

 private:
  std::shared_ptr<GeneratedSound> generated_;
};

}  // namespace

struct OpenAlSoundDevice::Output {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;  ///< Set for a loopback output.

  Output() = default;
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  ~Output() {
    if (context != nullptr) {
      if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device != nullptr) alcCloseDevice(device);
  }

  /// Makes the context and checks that it plays float samples; false when it cannot.
  bool begin(const ALCint* attributes) {
    context = alcCreateContext(device, attributes);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) return false;
    alDistanceModel(AL_NONE);
    return alIsExtensionPresent("AL_EXT_float32") == AL_TRUE;
  }
};

OpenAlSoundDevice::OpenAlSoundDevice(std::unique_ptr<Output> output) : output_(std::move(output)) {}

OpenAlSoundDevice::~OpenAlSoundDevice() {
  for (const auto& voice : voices_) voice->end(false);
}

std::unique_ptr<OpenAlSoundDevice> OpenAlSoundDevice::open(const std::string& device_name) {
  auto output = std::make_unique<Output>();
  output->device = alcOpenDevice(device_name.empty() ? nullptr : device_name.c_str());
  if (output->device == nullptr || !output->begin(nullptr)) return nullptr;
  return std::unique_ptr<OpenAlSoundDevice>(new OpenAlSoundDevice(std::move(output)));
}

std::unique_ptr<OpenAlSoundDevice> OpenAlSoundDevice::openLoopback() {
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) return nullptr;
  auto open_loopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto output = std::make_unique<Output>();
  output->render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (open_loopback == nullptr || output->render == nullptr) return nullptr;
  output->device = open_loopback(nullptr);
  const std::array<ALCint, 9> attributes = {ALC_FORMAT_CHANNELS_SOFT,
                                            ALC_STEREO_SOFT,
                                            ALC_FORMAT_TYPE_SOFT,
                                            ALC_FLOAT_SOFT,
                                            ALC_FREQUENCY,
                                            kSoundRate,
                                            ALC_HRTF_SOFT,
                                            ALC_FALSE,
                                            0};
  if (output->device == nullptr || !output->begin(attributes.data())) return nullptr;
  return std::unique_ptr<OpenAlSoundDevice>(new OpenAlSoundDevice(std::move(output)));
}

std::shared_ptr<Sound> OpenAlSoundDevice::load(const std::filesystem::path& path) {
  auto samples = decodeMp3(path);
  if (!samples) return nullptr;
  return std::make_shared<WholeSound>(std::move(*samples));
}

std::shared_ptr<Sound> OpenAlSoundDevice::stream(const std::filesystem::path& path) {
  auto decoder = Mp3Decoder::open(path);
  if (!decoder) return nullptr;
  return std::make_shared<StreamedSound>(path, std::move(*decoder));
}

std::shared_ptr<Sound> OpenAlSoundDevice::generate(SampleSource source) {
  return std::make_shared<GeneratedSound>(std::move(source));
}

std::shared_ptr<Channel> OpenAlSoundDevice::play(const std::shared_ptr<Sound>& sound,
                                                 const PlayOptions& options) {
  std::shared_ptr<Voice> voice;
  if (auto whole = std::dynamic_pointer_cast<WholeSound>(sound)) {
    voice = std::make_shared<WholeVoice>(std::move(whole));
  } else if (auto streamed = std::dynamic_pointer_cast<StreamedSound>(sound)) {
    auto decoder = Mp3Decoder::open(streamed->path());
    if (!decoder) return nullptr;  // The file went away since it was opened.
    voice = std::make_shared<StreamVoice>(std::move(streamed), std::move(*decoder));
  } else if (auto generated = std::dynamic_pointer_cast<GeneratedSound>(sound)) {
    voice = std::make_shared<GeneratedVoice>(std::move(generated));
  } else {
    return nullptr;  // Another device's sound, or none.
  }
  if (!voice->start(options)) return nullptr;
  // Stopped channels hold their sounds and open files until they leave the list: a caller that
  // plays and stops many channels between two polls must not run out of either.
  std::erase_if(voices_, [](const auto& other) { return other->ended(); });
  voices_.push_back(voice);
  return voice;
}

void OpenAlSoundDevice::poll() {
  // Callbacks may play, stop and drop channels: the loops walk copies.
  polled_.assign(voices_.begin(), voices_.end());
  for (const auto& voice : polled_) voice->feed();
  for (const auto& voice : polled_) {
    if (!voice->ended() && voice->playedOut()) {
      voice->end(true);
      ended_.push_back(voice);
    }
  }
  std::erase_if(voices_, [](const auto& voice) { return voice->ended(); });
  polled_.clear();
  for (const auto& voice : ended_) {
    const auto on_complete = voice->on_complete;  // The callback may replace itself.
    on_complete();
  }
  ended_.clear();
}

std::vector<float> OpenAlSoundDevice::render(std::size_t frames) {
  std::vector<float> samples(frames * kSamplesPerFrame);
  if (output_->render != nullptr && frames > 0) {
    output_->render(output_->device, samples.data(), static_cast<ALCsizei>(frames));
  }
  return samples;
}

std::size_t OpenAlSoundDevice::framesFed(const Channel& channel) {
  const auto* voice = dynamic_cast<const Voice*>(&channel);
  return voice == nullptr ? 0 : voice->framesFed();
}

std::unique_ptr<SoundDevice> openSoundDevice(Trace& trace, const std::string& device_name) {
  std::unique_ptr<SoundDevice> device;
  {
    // The sound libraries print their search for a device; a good run prints nothing.
    const QuietStandardError quiet;
    device = OpenAlSoundDevice::open(device_name);
  }
  if (device) return device;
  trace.write("No sound device could be opened: the game plays silently");
  return std::make_unique<SilentSoundDevice>();
}

}  // namespace platform::desktop
