// The silent device, the SDL_mixer device and sound channels.
#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <optional>

#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace coinpath {

namespace {
// Turns clip names into playback on numbered channels, either timed against game time with no
// sound or played through SDL_mixer. A source opens its channel on first need from the device held
// as a service of the current App, so App::Current() must exist before sources or devices are
// used. Both devices check the name before building a path under the content folder, and both
// remember the outcome per clip, misses included.
std::filesystem::path ClipPath(const std::string& clip) {
  return App::Current().ContentPath() / "audio" / (clip + ".wav");
}
// A name must stay one file inside the audio folder: "tap" passes, while "", "fx/tap" and "a..b"
// fail.
bool SafeClipName(const std::string& clip) {
  return !clip.empty() && clip.find_first_of("/\\") == std::string::npos && clip.find("..") == std::string::npos;
}

// A PCM WAV's length from its bytes (the whole file or its start): the byte rate at offset 28,
// then the size of the first "data" chunk. Nothing when the bytes do not hold both.
std::optional<double> WavLength(const std::string& bytes) {
  // More than 44 bytes also keeps the four-byte read at offset 28 in bounds.
  if (bytes.size() <= 44) return std::nullopt;
  uint32_t byteRate = 0;
  std::memcpy(&byteRate, bytes.data() + 28, 4);
  size_t pos = bytes.find("data");
  if (byteRate == 0 || pos == std::string::npos || pos + 8 > bytes.size()) return std::nullopt;
  uint32_t size = 0;
  std::memcpy(&size, bytes.data() + pos + 4, 4);
  // With a size of 44100 and a byte rate of 88200 this gives 0.5 seconds.
  return static_cast<double>(size) / byteRate;
}

// Service() default-constructs its type, which the abstract AudioDevice does not allow, hence this
// wrapper.
struct DeviceHolder {
  std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
};
}  // namespace

// --- silent ---

int SilentAudioDevice::OpenChannel() {
  channels_.emplace_back();
  return static_cast<int>(channels_.size()) - 1;
}

double SilentAudioDevice::ClipLength(const std::string& clip) {
  auto it = lengths_.find(clip);
  if (it != lengths_.end()) return it->second;
  double length = defaultLength;
  if (SafeClipName(clip)) {
    // The header is enough, unless the "data" chunk's head lies past it.
    constexpr size_t kHeader = 4096;
    auto head = Files::ReadPrefix(ClipPath(clip), kHeader);
    std::optional<double> found = head ? WavLength(*head) : std::nullopt;
    // A shorter prefix was already the whole file, so reading again could find nothing new.
    if (!found && head && head->size() == kHeader)
      if (auto whole = Files::ReadAll(ClipPath(clip))) found = WavLength(*whole);
    length = found.value_or(defaultLength);
  }
  // Fallbacks are cached too, so a later change of defaultLength does not reach clips already
  // asked for.
  lengths_[clip] = length;
  return length;
}

bool SilentAudioDevice::Play(int ch, const std::string& clip, bool loop) {
  if (ch < 0 || static_cast<size_t>(ch) >= channels_.size()) return false;
  Channel& c = channels_[static_cast<size_t>(ch)];
  c.clip = clip;
  c.start = Time::time();
  c.length = ClipLength(clip);
  c.loop = loop;
  c.playing = true;
  played.push_back({c.start, ch, clip, c.volume, loop});
  return true;
}

void SilentAudioDevice::Stop(int ch) {
  if (ch >= 0 && static_cast<size_t>(ch) < channels_.size()) channels_[static_cast<size_t>(ch)].playing = false;
}

void SilentAudioDevice::SetVolume(int ch, float v) {
  if (ch >= 0 && static_cast<size_t>(ch) < channels_.size()) channels_[static_cast<size_t>(ch)].volume = v;
}

float SilentAudioDevice::Volume(int ch) const {
  return ch >= 0 && static_cast<size_t>(ch) < channels_.size() ? channels_[static_cast<size_t>(ch)].volume : 0.0f;
}

bool SilentAudioDevice::IsPlaying(int ch) const {
  if (ch < 0 || static_cast<size_t>(ch) >= channels_.size()) return false;
  const Channel& c = channels_[static_cast<size_t>(ch)];
  // Nothing clears the flag when a clip runs out; the end is worked out here. A clip of 0.5
  // seconds started at 2.0 counts as playing until just before 2.5, a looping one until Stop.
  return c.playing && (c.loop || Time::time() < c.start + c.length);
}

// --- SDL_mixer ---

namespace {
class MixerAudioDevice : public AudioDevice {
 public:
  ~MixerAudioDevice() override {
    // Channels halt before their chunks are freed, and chunks are freed before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  int OpenChannel() override {
    int ch = count_++;
    // The library takes the total number of channels, not how many to add.
    Mix_AllocateChannels(count_);
    return ch;
  }
  bool Play(int ch, const std::string& clip, bool loop) override {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return false;
    Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
    return true;
  }
  void Stop(int ch) override { Mix_HaltChannel(ch); }
  // Adding 0.5 rounds to the nearest step: 0.7 gives 90, not 89. Clamping matters because
  // Mix_Volume treats a negative value as a query.
  void SetVolume(int ch, float v) override { Mix_Volume(ch, static_cast<int>(Clamp01(v) * MIX_MAX_VOLUME + 0.5f)); }
  bool IsPlaying(int ch) const override { return Mix_Playing(ch) != 0; }

 private:
  Mix_Chunk* Chunk(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = SafeClipName(clip) ? Mix_LoadWAV(ClipPath(clip).c_str()) : nullptr;
    if (!chunk) Debug::LogWarning("Sound missing: " + clip);
    // A null is stored as well, so a missing clip is looked up and logged once.
    chunks_[clip] = chunk;
    return chunk;
  }
  int count_ = 0;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
};
}  // namespace

std::unique_ptr<AudioDevice> OpenMixerAudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogWarning(std::string("Sound: no audio: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
    Debug::LogWarning(std::string("Sound: no device: ") + Mix_GetError());
    // No device object exists yet to undo the subsystem start in its destructor.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_unique<MixerAudioDevice>();
}

AudioDevice& Audio::Device() { return *App::Current().Service<DeviceHolder>().device; }
void Audio::Install(std::unique_ptr<AudioDevice> device) {
  // Null keeps the present device, so a failed open can be passed straight in. Replacing destroys
  // the old device, and sources keep channel numbers it gave them, so install before sources open
  // channels.
  if (device) App::Current().Service<DeviceHolder>().device = std::move(device);
}

// --- channels ---

int AudioSource::Channel() const {
  // Even Stop or isPlaying can open the channel, hence the mutable field.
  if (channel_ < 0) {
    channel_ = Audio::Device().OpenChannel();
    Audio::Device().SetVolume(channel_, volume_);
  }
  return channel_;
}

void AudioSource::Play() {
  // An empty clip leaves the current sound running.
  if (clip.empty()) return;
  Audio::Device().Play(Channel(), clip, loop);
}
void AudioSource::Stop() { Audio::Device().Stop(Channel()); }
bool AudioSource::isPlaying() const { return Audio::Device().IsPlaying(Channel()); }
void AudioSource::SetVolume(float v) {
  volume_ = Clamp01(v);
  Audio::Device().SetVolume(Channel(), volume_);
}

}  // namespace coinpath
