// The silent device's clip lengths, read from the WAV files of a content folder of the test's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "TestApp.h"
#include "platform/Audio.h"
#include "platform/Node.h"

namespace coinpath::test {
namespace {

// A PCM WAV of `dataBytes` bytes of sound at `byteRate` bytes a second, with `padding` bytes of
// another chunk before its "data" chunk.
std::string Wav(uint32_t byteRate, uint32_t dataBytes, uint32_t padding) {
  auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  std::string fmt = u16(1) + u16(1) + u32(byteRate / 2) + u32(byteRate) + u16(2) + u16(16);
  std::string out = "RIFF" + u32(0) + "WAVE" + "fmt " + u32(static_cast<uint32_t>(fmt.size())) + fmt;
  if (padding > 0) out += "LIST" + u32(padding) + std::string(padding, 'x');
  return out + "data" + u32(dataBytes) + std::string(dataBytes, '\0');
}

TEST(SilentAudio, AClipLastsAsLongAsItsWavSaysEvenWhenItsDataChunkComesLate) {
  auto content = MakeTempFolder("content");
  std::filesystem::create_directories(content / "audio");
  struct Case {
    const char* clip;
    std::string bytes;
    double seconds;
  } cases[] = {
      {"short", Wav(8000, 4000, 0), 0.5},
      {"late", Wav(8000, 16000, 9000), 2.0},  // a long chunk before "data"
      {"broken", "RIFF", 0.25},               // not a WAV: the default length
      {"missing", "", 0.25},
  };
  for (const auto& c : cases)
    if (!c.bytes.empty())
      std::ofstream(content / "audio" / (std::string(c.clip) + ".wav"), std::ios::binary) << c.bytes;
  AppOptions options;
  options.dataDir = MakeTempFolder("data");
  options.contentDir = content;
  options.echoLog = false;
  App app(options);
  App::Scope scope(app);
  SilentAudioDevice device;
  device.defaultLength = 0.25;
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(device.ClipLength(c.clip), c.seconds) << c.clip;
  std::error_code ec;
  std::filesystem::remove_all(content, ec);
  std::filesystem::remove_all(options.dataDir, ec);
}

TEST(AudioSources, ASourceSoundsOnTheDeviceInstalledLast) {
  TestApp app;
  App::Scope scope = app.Enter();
  auto* source = app->SceneRoot()->AddChild("Speaker")->AddComponent<AudioSource>();
  source->clip = "click";
  source->Play();
  auto* first = static_cast<SilentAudioDevice*>(&Audio::Device());
  ASSERT_EQ(first->played.size(), 1u);
  auto* second = new SilentAudioDevice();
  second->OpenChannel();  // the source keeps the channel it opened
  Audio::Install(std::unique_ptr<AudioDevice>(second));
  source->SetVolume(0.25f);
  source->Play();
  ASSERT_EQ(second->played.size(), 1u);
  EXPECT_EQ(second->played[0].clip, "click");
  EXPECT_FLOAT_EQ(second->played[0].volume, 0.25f);
}

}  // namespace
}  // namespace coinpath::test
