// Sound playback behind a small interface: channels that play one clip at a time with a volume.
// Clips are content sounds by name (content/audio/NAME.wav). Every App starts with the silent
// device, which plays nothing but records what was played and for how long a clip would sound;
// the game's window installs the SDL_mixer device.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"

namespace coinpath {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual int OpenChannel() = 0;
  // Starts a clip on a channel (whatever it played stops); false (logged) when the clip is missing.
  virtual bool Play(int channel, const std::string& clip, bool loop) = 0;
  virtual void Stop(int channel) = 0;
  virtual void SetVolume(int channel, float volume) = 0;  // 0..1
  virtual bool IsPlaying(int channel) const = 0;
};

// What the silent device heard.
struct PlayedSound {
  double time = 0;  // game time when it started
  int channel = 0;
  std::string clip;
  float volume = 0;  // the channel's volume when it started
  bool loop = false;
};

class SilentAudioDevice : public AudioDevice {
 public:
  int OpenChannel() override;
  bool Play(int channel, const std::string& clip, bool loop) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  bool IsPlaying(int channel) const override;
  float Volume(int channel) const;
  // Length of a clip: read from its WAV file, or `defaultLength` when there is none.
  double ClipLength(const std::string& clip);

  std::vector<PlayedSound> played;
  double defaultLength = 0.5;

 private:
  struct Channel {
    float volume = 1;
    std::string clip;
    double start = 0, length = 0;
    bool loop = false, playing = false;
  };
  std::vector<Channel> channels_;
  std::unordered_map<std::string, double> lengths_;
};

// SDL_mixer; null (logged) when no sound device opens.
std::unique_ptr<AudioDevice> OpenMixerAudioDevice();

namespace Audio {
// The current App's device (the silent one unless another was installed).
AudioDevice& Device();
void Install(std::unique_ptr<AudioDevice> device);
}  // namespace Audio

// A sound channel on a node, as the audio manager's "Music", "SFX" and "SFX2" children.
class AudioSource : public Component {
 public:
  std::string clip;
  bool loop = false;

  void Play();
  void Stop();
  bool isPlaying() const;
  float volume() const { return volume_; }
  void SetVolume(float v);
  int Channel() const;

 private:
  float volume_ = 1;
  mutable int channel_ = -1;
};

}  // namespace coinpath
