// Music, sound effects and voice cues.
#pragma once

#include "match/Enums.h"
#include "platform/Component.h"

namespace coinpath {

class AudioManager : public Component {
 public:
  static constexpr const char* kTemplate = "Audio/AudioManager";
  static AudioManager* instance();

  void PlaySFX(SFXType type);
  void PlayVoice(int profile, VoiceType voiceType, float waitTime);
  void PlayMusic(MusicType type);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace coinpath
