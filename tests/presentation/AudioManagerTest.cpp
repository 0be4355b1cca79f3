// The audio manager's rules, heard through the silent device.
#include <gtest/gtest.h>

#include "TestApp.h"
#include "platform/Audio.h"
#include "platform/Content.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "presentation/AudioManager.h"
#include "service/SaveLoad.h"

namespace coinpath::test {
namespace {

// Drives the real audio manager against a device that makes no sound but records what was started:
// clip, channel, volume, looping and time. The constructor installs the device and the saved
// levels, then instantiates the manager from its template and replaces its clip names with short
// ones the tests can recognise. Tests call the manager, advance simulated time with RunFor, and
// compare the device's list and channel volumes with the expected rules. Clips last one second
// here, so whether a channel is still busy depends on how much time a test has run.
class AudioManagerTest : public ::testing::Test {
 protected:
  AudioManagerTest() : scope_(app_.Enter()) {
    device = new SilentAudioDevice();
    device->defaultLength = 1.0;
    // The unique_ptr hands ownership to Audio; the raw pointer is kept just for reading the
    // recordings, so nothing here may delete it.
    Audio::Install(std::unique_ptr<AudioDevice>(device));
    // The levels must be saved before the manager is created: the tests read 0.3 and 0.6 from the
    // channels without first calling SFXLevel.
    SaveLoad::gameData().musicLevel = 0.8f;
    SaveLoad::gameData().sfxLevel = 0.6f;
    Templates::Instantiate(AudioManager::kTemplate, app_->SceneRoot());
    audio = AudioManager::instance();
    // Clips of a known length, whatever the built sounds are.
    audio->sfxCollection = {"c", "cb", "ce", "snap", "show", "buy", "coins", "part", "spin", "stop", "good", "bad", "att", "bye", "badge"};
    audio->voices = {Voices{"turn0", "happy0", "angry0", "sad0", "oops0"}};
    audio->menuMusic = "menu";
    audio->gameMusic = "game";
  }
  float Volume(AudioSource* s) { return device->Volume(s->Channel()); }

  TestApp app_;
  App::Scope scope_;
  SilentAudioDevice* device = nullptr;
  AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, EffectsUseTheTwoChannelsAndAThirdCutsTheFirst) {
  audio->PlaySFX(SFXType::Click);
  audio->PlaySFX(SFXType::Coins);
  ASSERT_EQ(device->played.size(), 2u);
  EXPECT_EQ(device->played[0].channel, audio->sfx->Channel());
  EXPECT_EQ(device->played[1].channel, audio->sfx2->Channel());
  EXPECT_EQ(device->played[1].clip, "coins");
  // No time has passed, so both one-second clips still occupy their channels and the third effect
  // has to take over the first one.
  audio->PlaySFX(SFXType::Buy);
  ASSERT_EQ(device->played.size(), 3u);
  EXPECT_EQ(device->played[2].channel, audio->sfx->Channel());
  EXPECT_EQ(device->played[2].clip, "buy");
  EXPECT_TRUE(audio->sfx->isPlaying());
  // Once both are quiet the first channel is used again.
  app_->RunFor(1.1);
  audio->PlaySFX(SFXType::SnapShot);
  EXPECT_EQ(device->played.back().channel, audio->sfx->Channel());
  EXPECT_EQ(device->played.back().clip, "snap");
}

TEST_F(AudioManagerTest, EffectLevelsAndTheSharedVoiceChannel) {
  // Plain effects play at half the saved level, 0.6 × 0.5 = 0.3.
  EXPECT_FLOAT_EQ(Volume(audio->sfx), 0.3f);
  EXPECT_FLOAT_EQ(Volume(audio->sfx2), 0.6f);  // the voice level wins on the shared channel
  audio->SFXLevel(0.4f);
  EXPECT_FLOAT_EQ(Volume(audio->sfx), 0.2f);
  EXPECT_FLOAT_EQ(Volume(audio->sfx2), 0.4f);
  EXPECT_EQ(audio->sfx_voice, audio->sfx2);
}

TEST_F(AudioManagerTest, WithEffectsSilencedOnlyVoicesPlay) {
  SaveLoad::gameData().sfxLevel = 0;
  audio->SFXLevel(0);
  audio->PlaySFX(SFXType::Click);
  EXPECT_TRUE(device->played.empty());
  // A voice is still started on the device at level 0, with volume 0, whereas the click above was
  // not started at all.
  audio->PlayVoice(0, VoiceType::Oops, 0);
  ASSERT_EQ(device->played.size(), 1u);
  EXPECT_EQ(device->played[0].clip, "oops0");
  EXPECT_FLOAT_EQ(device->played[0].volume, 0);
}

TEST_F(AudioManagerTest, VoiceCuesWaitTheirDelay) {
  audio->PlayVoice(0, VoiceType::Happy, 1.8f);
  // Stops 0.1 s short of the 1.8 s delay; the next 0.2 s carries the clock past it.
  app_->RunFor(1.7);
  EXPECT_TRUE(device->played.empty());
  app_->RunFor(0.2);
  ASSERT_EQ(device->played.size(), 1u);
  EXPECT_EQ(device->played[0].clip, "happy0");
  EXPECT_NEAR(device->played[0].time, 1.8, 0.05);
  audio->PlayVoice(7, VoiceType::Sad, 0);  // no such profile: logged, nothing plays
  EXPECT_EQ(device->played.size(), 1u);
}

TEST_F(AudioManagerTest, AMissingClipIsReportedAndNothingPlays) {
  audio->sfxCollection.badgeJingle.clear();
  audio->PlaySFX(SFXType::BadgeJingle);
  EXPECT_TRUE(device->played.empty());
  EXPECT_TRUE(app_->Log().Contains("AudioClip is Null!!!"));
}

TEST_F(AudioManagerTest, MusicFadesInIsDuckedForAWindowAndComesBack) {
  audio->MusicPlay(MusicType::GameMusic);
  ASSERT_EQ(device->played.size(), 1u);
  EXPECT_EQ(device->played[0].clip, "game");
  EXPECT_TRUE(device->played[0].loop);
  // The volume is recorded at the moment of starting, before the fade has taken a step.
  EXPECT_FLOAT_EQ(device->played[0].volume, 0);
  app_->RunFor(0.2);
  EXPECT_GT(Volume(audio->music), 0.1f);
  EXPECT_LT(Volume(audio->music), 0.4f);
  app_->RunFor(0.3);
  EXPECT_FLOAT_EQ(Volume(audio->music), 0.4f);  // 0.8 × 0.5
  audio->TurnDownMusic();
  app_->RunFor(0.5);
  EXPECT_FLOAT_EQ(Volume(audio->music), 0.12f);  // 0.8 × 0.15
  EXPECT_TRUE(app_->Log().Contains("Music turned down"));
  audio->TurnUpMusic();  // a fiftieth of 0.12 a frame: about two seconds
  // The climb is 0.4 - 0.12 = 0.28 in steps of 0.0024, about 117 frames, so at 60 frames a second
  // it is unfinished after one second and done within two.
  app_->RunFor(1.0);
  EXPECT_LT(Volume(audio->music), 0.4f);
  app_->RunFor(1.0);
  EXPECT_FLOAT_EQ(Volume(audio->music), 0.4f);
  EXPECT_TRUE(app_->Log().Contains("Music turned up"));
  audio->MusicStop();
  // Stopping fades out first, so time must pass before the source reports that it is no longer
  // playing.
  app_->RunFor(0.5);
  EXPECT_FLOAT_EQ(Volume(audio->music), 0);
  EXPECT_FALSE(audio->music->isPlaying());
}

TEST_F(AudioManagerTest, MusicSwitchedOffInTheSettingsChangesNothing) {
  SaveLoad::gameData().playMusic = false;
  audio->MusicPlay(MusicType::MenuMusic);
  app_->RunFor(0.5);
  EXPECT_TRUE(device->played.empty());
}

TEST_F(AudioManagerTest, RaisingMusicFromSilenceReachesItsLevel) {
  // A step taken as a fraction of the starting volume would be zero here and the music would stay
  // silent, so this start needs its own check.
  audio->music->SetVolume(0);
  audio->TurnUpMusic();
  app_->RunFor(0.1);
  EXPECT_FLOAT_EQ(Volume(audio->music), 0.4f);
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItselfAndTheContentNamesEveryClip) {
  Templates::Instantiate(AudioManager::kTemplate, app_->SceneRoot());
  // The duplicate is counted after a frame has run, which gives it the chance to remove itself.
  app_->Step();
  EXPECT_EQ(app_->World()->GetComponentsInChildren<AudioManager>().size(), 1u);
  const auto& content = LoadContent<AudioContent>("audio.json");
  ASSERT_EQ(content.voices.size(), 4u);
  // Walks the enum by number up to SnapShot, so a type added after SnapShot would not be checked
  // until this bound is moved.
  for (int t = 0; t <= static_cast<int>(SFXType::SnapShot); ++t)
    EXPECT_FALSE(AudioManager::ClipOf(content.sfxCollection, static_cast<SFXType>(t)).empty()) << t;
}

}  // namespace
}  // namespace coinpath::test
