// Audio manager: the first one stays for the whole run; a later copy removes itself.
#include "presentation/AudioManager.h"

#include "platform/App.h"
#include "platform/Node.h"
#include "platform/Templates.h"

namespace coinpath {

namespace {
const TemplateRegistration kTemplate(AudioManager::kTemplate, [] {
  auto node = std::make_unique<Node>("AudioManager");
  node->AddComponent<AudioManager>();
  return node;
});
}  // namespace

AudioManager* AudioManager::instance() { return InstanceOf<AudioManager>(); }

void AudioManager::Awake() {
  if (instance() && instance() != this) {
    Destroy(node());
    return;
  }
  App::Current().Set(this);
  DontDestroyOnLoad(node());
}

void AudioManager::OnDestroy() { App::Current().Clear(this); }

void AudioManager::PlaySFX(SFXType) {}
void AudioManager::PlayVoice(int, VoiceType, float) {}
void AudioManager::PlayMusic(MusicType) {}

}  // namespace coinpath
