// Audio manager: the first one stays for the whole run; a later copy removes itself.
#include "presentation/AudioManager.h"

#include "platform/App.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Content.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "service/SaveLoad.h"

namespace coinpath {

namespace {
// Plays music on one source and effects and voice cues on two more, at volumes taken from the
// saved settings. Awake has to come first: it registers the instance, loads the clip names and
// finds the child sources this template builds. Volume changes over time run as routines; fade_
// holds the latest fade so the next one can stop it, while turning the music down or up runs
// outside fade_.
const TemplateRegistration kTemplate(AudioManager::kTemplate, [] {
  auto node = std::make_unique<Node>("AudioManager");
  node->AddChild("Music")->AddComponent<AudioSource>()->loop = true;
  node->AddChild("SFX")->AddComponent<AudioSource>();
  node->AddChild("SFX2")->AddComponent<AudioSource>();
  node->AddComponent<AudioManager>();
  return node;
});

// Gives null when the child or its source is missing, which is why the public methods test their
// channels before use.
AudioSource* Channel(Node* n, const char* name) {
  Node* child = n->Find(name);
  return child ? child->GetComponent<AudioSource>() : nullptr;
}
}  // namespace

AudioManager* AudioManager::instance() { return InstanceOf<AudioManager>(); }

const std::string& AudioManager::ClipOf(const AudioCollection& c, SFXType type) {
  // The result is a reference, so the empty answer has to outlive the call.
  static const std::string none;
  switch (type) {
    case SFXType::Click: return c.click;
    case SFXType::ClickBack: return c.clickBack;
    case SFXType::Show: return c.show;
    case SFXType::Buy: return c.buy;
    case SFXType::Coins: return c.coins;
    case SFXType::ClickExtra: return c.clickExtra;
    case SFXType::ChangePart: return c.changePart;
    case SFXType::SpinWheel: return c.spinWheel;
    case SFXType::GoodJingle: return c.goodJingle;
    case SFXType::BadJingle: return c.badJingle;
    case SFXType::AttentionJingle: return c.attentionJingle;
    case SFXType::ByeJingle: return c.byeJingle;
    case SFXType::BadgeJingle: return c.badgeJingle;
    case SFXType::Stop: return c.stop;
    case SFXType::SnapShot: return c.snapShot;
  }
  return none;
}

const std::string& AudioManager::ClipOf(const Voices& v, VoiceType type) {
  static const std::string none;
  switch (type) {
    case VoiceType::MyTurn: return v.myTurn;
    case VoiceType::Happy: return v.happy;
    case VoiceType::Angry: return v.angry;
    case VoiceType::Sad: return v.sad;
    case VoiceType::Oops: return v.oops;
  }
  return none;
}

void AudioManager::Awake() {
  // A second copy leaves before it registers or loads, so the first one's channels and volumes
  // stay as they are.
  if (instance() && instance() != this) {
    Destroy(node());
    return;
  }
  App::Current().Set(this);
  DontDestroyOnLoad(node());
  const auto& content = LoadContent<AudioContent>("audio.json");
  // Both fades divide by this time, so zero or a negative value becomes 1 second.
  musicFadeTime = content.musicFadeTime > 0 ? content.musicFadeTime : 1.0f;
  menuMusic = content.menuMusic;
  gameMusic = content.gameMusic;
  sfxCollection = content.sfxCollection;
  voices = content.voices;
  music = Channel(node(), "Music");
  sfx = Channel(node(), "SFX");
  sfx2 = Channel(node(), "SFX2");
  sfx_voice = sfx2;
  float level = SaveLoad::gameData().sfxLevel;
  if (sfx) sfx->SetVolume(level * 0.5f);
  if (sfx2) sfx2->SetVolume(level * 0.5f);
  // The voice and the second effect channel are one source, so this later call decides its volume:
  // a level of 0.8 gives 0.4 on sfx and 0.8 on the shared one.
  if (sfx_voice) sfx_voice->SetVolume(level);
}

void AudioManager::OnDestroy() { App::Current().Clear(this); }

void AudioManager::MusicPlay(MusicType type) {
  if (!music || !SaveLoad::gameData().playMusic) return;
  // Two fades at once would both set the volume each frame, so the running one ends before the
  // clip changes.
  fade_.Stop();
  music->clip = type == MusicType::GameMusic ? gameMusic : menuMusic;
  music->loop = true;
  fade_ = StartRoutine(FadeIn(SaveLoad::gameData().musicLevel * 0.5f));
}

Routine AudioManager::FadeIn(float target) {
  music->SetVolume(0);
  music->Play();
  float t = 0;
  while (true) {
    co_await NextFrame();
    t += Time::deltaTime() / musicFadeTime;
    // The volume climbs by 1 per musicFadeTime, not by the target. With a fade time of 1 second
    // and a music level of 1, the target of 0.5 is reached after half a second.
    if (t >= target) {
      music->SetVolume(target);
      co_return;
    }
    music->SetVolume(t);
  }
}

void AudioManager::MusicStop() {
  if (!music) return;
  fade_.Stop();
  fade_ = StartRoutine(FadeOut());
}

Routine AudioManager::FadeOut() {
  float v = music->volume();
  // Falls at the same rate as FadeIn rises, so a volume of 0.5 needs half the fade time. A volume
  // of 0 skips the loop and the source is still stopped.
  while (v > 0) {
    co_await NextFrame();
    v -= Time::deltaTime() / musicFadeTime;
    music->SetVolume(std::max(v, 0.0f));
  }
  music->SetVolume(0);
  music->Stop();
}

void AudioManager::MusicLevel(float level) {
  if (music) music->SetVolume(level * 0.5f);
}

void AudioManager::SFXLevel(float level) {
  if (sfx) sfx->SetVolume(level * 0.5f);
  if (sfx2) sfx2->SetVolume(level * 0.5f);
  if (sfx_voice) sfx_voice->SetVolume(level);
}

void AudioManager::PlaySFX(SFXType type) {
  if (SaveLoad::gameData().sfxLevel == 0 || !sfx || !sfx2) return;
  // The second channel is taken only when the first is busy and the second is free. When both are
  // busy, the effect on sfx is cut off.
  AudioSource* channel = sfx->isPlaying() && !sfx2->isPlaying() ? sfx2 : sfx;
  // Comes before the clip check, so an effect without a clip still silences the chosen channel.
  channel->Stop();
  const std::string& clip = ClipOf(sfxCollection, type);
  if (clip.empty()) {
    Debug::Log("AudioClip is Null!!!");
    return;
  }
  channel->clip = clip;
  channel->loop = false;
  channel->Play();
}

void AudioManager::PlayVoice(int profile, VoiceType voiceType, float waitTime) {
  if (profile < 0 || static_cast<size_t>(profile) >= voices.size()) {
    Debug::LogWarning("PlayVoice: no voice profile " + std::to_string(profile));
    return;
  }
  StartRoutine(Voice(ClipOf(voices[static_cast<size_t>(profile)], voiceType), waitTime));
}

// The clip name is taken by value, so the routine keeps its own copy through the wait. Anything
// playing on the shared channel is cut off, a sound effect included, even when the cue has no
// clip.
Routine AudioManager::Voice(std::string clip, float waitTime) {
  if (waitTime > 0) co_await Wait(waitTime);
  if (!sfx_voice) co_return;
  if (sfx_voice->isPlaying()) sfx_voice->Stop();
  if (clip.empty()) co_return;
  sfx_voice->clip = clip;
  sfx_voice->loop = false;
  sfx_voice->Play();
}

void AudioManager::TurnDownMusic() {
  if (!music) return;
  // The step is a twentieth of the volume at the start and is taken once a frame. From 0.5 with a
  // music level of 1, steps of 0.025 reach 0.15 in about 14 frames.
  StartRoutine(Lower(SaveLoad::gameData().musicLevel * 0.15f, music->volume() / 20));
}

void AudioManager::TurnUpMusic() {
  if (!music) return;
  // The step is a fiftieth of the current volume, so the way back is slower: from 0.15 to 0.5 in
  // steps of 0.003 takes about 117 frames.
  StartRoutine(Raise(SaveLoad::gameData().musicLevel * 0.5f, music->volume() / 50));
}

Routine AudioManager::Lower(float target, float step) {
  while (music->volume() > target && step > 0) {
    co_await NextFrame();
    music->SetVolume(music->volume() - step);
  }
  // The last step can overshoot, so the exact target is set at the end.
  music->SetVolume(target);
  Debug::Log("Music turned down");
}

Routine AudioManager::Raise(float target, float step) {
  // From silence a step of a fiftieth of the volume would never move; it then rises at once.
  while (music->volume() < target && step > 0) {
    co_await NextFrame();
    music->SetVolume(music->volume() + step);
  }
  music->SetVolume(target);
  Debug::Log("Music turned up");
}

}  // namespace coinpath
