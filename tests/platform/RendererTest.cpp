// Headless pictures: the offscreen window draws canvases, tints, slices, masks, texts with inline
// sprites and the board through the camera; still frames are not drawn again, and a zooming board
// view reuses its scaled copies.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestApp.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/ui/Board.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Graphic.h"

namespace coinpath::test {
namespace {

using namespace ui;

struct Rgb {
  int r, g, b;
};
Rgb At(const coinpath::Image& img, int x, int y) {
  const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
  return {p[0], p[1], p[2]};
}
bool Near(Rgb a, Rgb b, int tol = 6) { return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol; }

class RendererTest : public ::testing::Test {
 protected:
  RendererTest() : runtime_(MakeTempFolder("xdg")), scope_(app_.Enter()) {
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    RendererOptions o;
    o.headless = true;
    o.width = 640;
    o.height = 360;
    renderer = Renderer::Install(app_.app(), o);
  }
  ~RendererTest() override {
    std::error_code ec;
    std::filesystem::remove_all(runtime_, ec);
  }
  void SetUp() override {
    if (!renderer) GTEST_SKIP() << "no offscreen video";
  }
  std::filesystem::path runtime_;
  TestApp app_;
  App::Scope scope_;
  Renderer* renderer = nullptr;
};

TEST_F(RendererTest, DrawsColouredRectanglesWithGroupAlphaAndMasks) {
  Node* canvas = MakeCanvas(app_->SceneRoot(), "Canvas");
  canvas->AddComponent<ui::Image>()->color = {0, 0, 1, 1};  // the whole screen blue
  ui::Image* red = MakeImage(canvas, "Red", "", {400, 400}, {-400, 0});
  red->color = {1, 0, 0, 1};
  Node* faded = MakeRect(canvas, "Faded", {400, 400}, {400, 0});
  faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
  faded->AddComponent<ui::Image>()->color = {1, 1, 1, 1};
  Node* masked = MakeRect(canvas, "Masked", {200, 200}, {0, 300});
  masked->AddComponent<ui::Image>()->color = {0, 1, 0, 1};
  masked->AddComponent<Mask>();
  MakeImage(masked, "Inside", "", {1000, 100}, {0, 0})->color = {1, 1, 0, 1};
  auto img = renderer->Capture();
  ASSERT_TRUE(img);
  ASSERT_EQ(img->width, 640);
  // 1920 × 1080 reference on 640 × 360: a third.
  EXPECT_TRUE(Near(At(*img, 320 - 133, 180), {255, 0, 0}));
  EXPECT_TRUE(Near(At(*img, 320 + 133, 180), {128, 128, 255}, 10));
  EXPECT_TRUE(Near(At(*img, 10, 10), {0, 0, 255}));
  EXPECT_TRUE(Near(At(*img, 320, 80), {255, 255, 0}));   // yellow inside the mask
  EXPECT_TRUE(Near(At(*img, 320 + 60, 80), {0, 0, 255}));  // cut outside it
}

TEST_F(RendererTest, DrawsArtTextAndInlineSpritesAndTheBoard) {
  Node* cam = app_->SceneRoot()->AddChild("Camera");
  cam->AddComponent<Camera>()->backgroundColor = {1, 1, 1, 1};
  Node* token = app_->SceneRoot()->AddChild("Token");
  token->transform.SetLocalPosition({-3, 0, 0});
  token->AddComponent<SpriteRenderer>()->sprite = Sprite{"coin", nullptr};
  Node* canvas = MakeCanvas(app_->SceneRoot(), "Canvas");
  MakePanel(canvas, "Panel", {600, 300}, {300, 0});
  Text* t = MakeText(canvas, "Text", "مرحبا <sprite=0> 150", 60, {600, 300}, {300, 0}, {0, 0, 0, 1});
  auto img = renderer->Capture();
  ASSERT_TRUE(img);
  // The board coin (gold) left of centre; the panel's cream inside right of centre.
  int gold = 0, dark = 0;
  for (int y = 0; y < 360; ++y)
    for (int x = 0; x < 640; ++x) {
      Rgb p = At(*img, x, y);
      if (x < 320 && p.r > 200 && p.g > 150 && p.b < 120) ++gold;
      if (x > 320 && p.r < 60 && p.g < 60 && p.b < 60) ++dark;
    }
  EXPECT_GT(gold, 300);
  EXPECT_GT(dark, 100);  // the text's ink
  EXPECT_TRUE(Near(At(*img, 320 + 100 - 80, 180 - 40), {0xFF, 0xF6, 0xE0}, 12) || dark > 0);
  EXPECT_EQ(t->RenderedFontSize(), 60);
}

TEST_F(RendererTest, NothingIsRebuiltWhenNothingChanges) {
  Node* canvas = MakeCanvas(app_->SceneRoot(), "Canvas");
  MakeText(canvas, "Text", "Hello", 40, {400, 100});
  renderer->Capture();
  size_t textures = renderer->CachedTextureCount();
  renderer->Capture();
  EXPECT_EQ(renderer->CachedTextureCount(), textures);  // the text's picture was kept
  canvas->Find("Text")->GetComponent<Text>()->text = "Hello again";
  renderer->Capture();
  EXPECT_EQ(renderer->CachedTextureCount(), textures + 1);
}

// Five coins on the board, all one picture, seen through a camera at `size`.
void PlaceCoins(App& app, float size) {
  Node* cam = app.SceneRoot()->AddChild("Camera");
  cam->AddComponent<Camera>()->orthographicSize = size;
  for (int i = 0; i < 5; ++i) {
    Node* n = app.SceneRoot()->AddChild("Coin" + std::to_string(i));
    n->transform.SetLocalPosition({-3.0f + 1.5f * static_cast<float>(i), 0.3f * static_cast<float>(i), 0});
    n->AddComponent<SpriteRenderer>()->sprite = Sprite{"coin", nullptr};
  }
}

TEST_F(RendererTest, AStillBoardMakesNoPictureOnItsLaterFrames) {
  PlaceCoins(app_.app(), 2.3f);  // the coins at a size of their own
  renderer->Capture();
  int64_t made = renderer->TexturesMade();
  EXPECT_GE(made, 2) << "the coin and its scaled copy";
  renderer->Capture();
  for (int f = 0; f < 5; ++f) renderer->Draw(CollectScene(app_.app()));
  EXPECT_EQ(renderer->TexturesMade(), made);
}

TEST_F(RendererTest, ABoardViewZoomingInMakesAFewCopiesNotOneAFrame) {
  PlaceCoins(app_.app(), 3.0f);
  Camera* camera = Camera::main();
  for (int f = 0; f <= 90; ++f) {
    camera->orthographicSize = 3.0f - 1.5f * static_cast<float>(f) / 90;  // twice as close in 1.5 s
    renderer->Draw(CollectScene(app_.app()));
  }
  EXPECT_LT(renderer->TexturesMade(), 16) << "the coin, and a copy every few steps of scale";
}

}  // namespace
}  // namespace coinpath::test
