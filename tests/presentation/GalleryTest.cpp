// The gallery screen as a player sees it: it draws in both languages, its window slides in and
// out, and its controls answer touches with sound.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestApp.h"
#include "platform/Audio.h"
#include "platform/Node.h"
#include "platform/Preferences.h"
#include "platform/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Selectable.h"

namespace coinpath::test {
namespace {

// Loads the gallery scene in a headless 960 × 540 renderer, once for Arabic and once for English,
// and checks it through captured pixels, component state and recorded sounds. The constructor
// saves the language and installs the audio device and renderer before loading the scene, then
// runs one frame. The tests then advance time or send taps through the event system.
class GalleryTest : public ::testing::TestWithParam<const char*> {
 protected:
  GalleryTest() : runtime_(MakeTempFolder("xdg")), scope_(app_.Enter()) {
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    PlayerPrefs::SetString("Lang", GetParam());
    device = new SilentAudioDevice();
    Audio::Install(std::unique_ptr<AudioDevice>(device));
    RendererOptions o;
    o.headless = true;
    o.width = 960;
    o.height = 540;
    renderer = Renderer::Install(app_.app(), o);
    app_->LoadScene("Gallery");
    app_->Step();
  }
  ~GalleryTest() override {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(runtime_, ec);
  }
  void SetUp() override {
    // The renderer can be null where offscreen video is unavailable; skipping here keeps the test
    // bodies from using it.
    if (!renderer) GTEST_SKIP() << "no offscreen video";
  }
  Node* Find(const char* path) { return app_->SceneRoot()->Find(path); }

  std::filesystem::path runtime_;
  TestApp app_;
  App::Scope scope_;
  SilentAudioDevice* device = nullptr;
  Renderer* renderer = nullptr;
};

TEST_P(GalleryTest, DrawsAFullFrameWithTheWindowSlidingInAndOut) {
  Node* window = Find("Canvas/Window");
  ASSERT_NE(window, nullptr);
  auto* group = window->GetComponent<ui::CanvasGroup>();
  EXPECT_FALSE(window->GetComponent<ui::Canvas>()->enabled());
  app_->RunFor(1.0);  // in after 0.3 s, 0.5 s long
  EXPECT_TRUE(window->GetComponent<ui::Canvas>()->enabled());
  EXPECT_FLOAT_EQ(group->alpha, 1);
  auto img = renderer->Capture();
  ASSERT_TRUE(img);
  // Many colours: sky, grass, panels, buttons in three colours, texts.
  int green = 0, orange = 0, ink = 0;
  // Four bytes a pixel, alpha ignored. Each test adds 0 or 1: (100, 180, 90) counts as green
  // because 180 exceeds both 130 and 120.
  for (size_t i = 0; i < img->rgba.size(); i += 4) {
    int r = img->rgba[i], g = img->rgba[i + 1], b = img->rgba[i + 2];
    green += g > r + 30 && g > b + 30;
    orange += r > 200 && g > 80 && g < 140 && b < 90;
    ink += r < 80 && g < 90 && b < 120;
  }
  EXPECT_GT(green, 5000);
  EXPECT_GT(orange, 1000);
  EXPECT_GT(ink, 1000);
  // The window arrives at 0.3 + 0.5 = 0.8 s, leaves at 4.0 s and is gone at 4.5 s; this run ends
  // at 4.6 s.
  app_->RunFor(3.6);  // out 3.2 s after arriving, 0.5 s long
  EXPECT_FALSE(window->GetComponent<ui::Canvas>()->enabled());
}

TEST_P(GalleryTest, ButtonsAnswerTouchesWithAClick) {
  Node* play = Find("Canvas/Buttons/Button_play");
  ASSERT_NE(play, nullptr);
  ui::EventSystem::Get().Tap(ui::ScreenCenter(play));
  ASSERT_FALSE(device->played.empty());
  EXPECT_EQ(device->played.back().clip, "click");
  // The first click stays in the list, so the disabled button is judged by the count not growing.
  size_t before = device->played.size();
  ui::EventSystem::Get().Tap(ui::ScreenCenter(Find("Canvas/Buttons/Button_Disabled")));
  EXPECT_EQ(device->played.size(), before);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, GalleryTest, ::testing::Values("arabic", "english"));

}  // namespace
}  // namespace coinpath::test
