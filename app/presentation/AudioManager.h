// Music, sound effects and the characters' voice cues, for the whole run. Channels are the
// children "Music", "SFX" and "SFX2" (the voice shares the second effect channel); the clips are
// content (content/data/audio.json). Volumes follow the saved settings.
#pragma once

#include <string>
#include <vector>

#include "match/ContentRecords.h"
#include "match/Enums.h"
#include "platform/Component.h"

namespace coinpath {

class AudioSource;

// The sound content: the two music pieces, one clip per effect and the voice profiles 0 to 3.
struct AudioContent {
  float musicFadeTime = 1;
  std::string menuMusic, gameMusic;
  AudioCollection sfxCollection;
  std::vector<Voices> voices;
  static constexpr auto Fields() {
    return std::tuple{Field("musicFadeTime", &AudioContent::musicFadeTime), Field("menuMusic", &AudioContent::menuMusic),
                      Field("gameMusic", &AudioContent::gameMusic), Field("sfxCollection", &AudioContent::sfxCollection),
                      Field("voices", &AudioContent::voices)};
  }
};

class AudioManager : public Component {
 public:
  static constexpr const char* kTemplate = "Audio/AudioManager";
  static AudioManager* instance();

  // Plays `type`'s music with a fade-in when music is on in the settings; otherwise nothing.
  void MusicPlay(MusicType type);
  void PlayMusic(MusicType type) { MusicPlay(type); }
  void MusicStop();
  void MusicLevel(float level);
  void SFXLevel(float level);
  void PlaySFX(SFXType type);
  // Plays a character's cue after `waitTime` seconds on the voice channel.
  void PlayVoice(int profile, VoiceType voiceType, float waitTime);
  // Lowers the music while an event window is open, and brings it back.
  void TurnDownMusic();
  void TurnUpMusic();

  AudioSource* music = nullptr;
  AudioSource* sfx = nullptr;
  AudioSource* sfx2 = nullptr;
  AudioSource* sfx_voice = nullptr;
  float musicFadeTime = 1;
  std::string menuMusic, gameMusic;
  AudioCollection sfxCollection;
  std::vector<Voices> voices;

  // The clip of an effect in a collection ("" when unset).
  static const std::string& ClipOf(const AudioCollection& c, SFXType type);
  static const std::string& ClipOf(const Voices& v, VoiceType type);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Routine FadeIn(float target);
  Routine FadeOut();
  Routine Lower(float target, float step);
  Routine Raise(float target, float step);
  Routine Voice(std::string clip, float waitTime);
  RoutineHandle fade_;
};

// Plays a sound effect through the app's audio manager; nothing when there is none (a test
// without sound, a headless tool).
inline void PlaySFX(SFXType type) {
  if (auto* audio = AudioManager::instance()) audio->PlaySFX(type);
}

}  // namespace coinpath
