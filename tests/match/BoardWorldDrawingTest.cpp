// How the board's pictures are drawn: plain rectangles without a picture, pictures off the screen
// left out, a turn about the vertical axis shown as a narrowing, and pieces that move by fractions
// of a pixel keeping their size.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestApp.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/ui/Board.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Geometry.h"

namespace coinpath::test {
namespace {

using namespace ui;

class BoardDrawing : public ::testing::Test {
 protected:
  BoardDrawing() : scope_(app_.Enter()) {
    Screen() = {1280, 720};
    Node* cam = app_->SceneRoot()->AddChild("Camera");
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 3.6f;  // 100 pixels a unit on a 720 pixel high screen
    camera->backgroundColor = {0, 0, 0, 1};
  }
  SpriteRenderer* Piece(const std::string& name, Vec3 at) {
    Node* n = app_->SceneRoot()->AddChild(name);
    n->transform.SetLocalPosition(at);
    auto* sr = n->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite{"coin", nullptr};  // 128 pixels: 1.28 units at 100 a unit
    return sr;
  }
  TestApp app_;
  App::Scope scope_;
  Camera* camera = nullptr;
};

float Width(const DrawQuad& q) { return q.corners[1].x - q.corners[0].x; }

TEST_F(BoardDrawing, APictureLessRectangleIsDrawnAsAPlainColourOfItsSize) {
  Node* n = app_->SceneRoot()->AddChild("Sky");
  n->transform.SetLocalPosition({1, 1, 0});
  auto* sr = n->AddComponent<SpriteRenderer>();
  sr->size = {4, 2};
  sr->color = {0.2f, 0.4f, 0.9f, 1};
  DrawList list = CollectScene(app_.app());
  ASSERT_EQ(list.quads.size(), 1u);
  const DrawQuad& q = list.quads[0];
  EXPECT_EQ(q.image, nullptr);
  EXPECT_EQ(q.color, sr->color);
  EXPECT_NEAR(Width(q), 400, 0.01);
  EXPECT_NEAR(q.corners[3].y - q.corners[0].y, 200, 0.01);
  EXPECT_NEAR(q.corners[0].x, 640 + 100 - 200, 0.01);  // centred on the node
  sr->size = {0, 0};
  EXPECT_TRUE(CollectScene(app_.app()).quads.empty());  // neither a picture nor a size: nothing
}

TEST_F(BoardDrawing, PicturesWhollyOffTheScreenAreLeftOut) {
  Piece("Seen", {6.0f, 0, 0});       // its left half is on the screen
  Piece("Right", {7.3f, 0, 0});      // just beyond the right edge (6.4 + 0.64)
  Piece("Below", {0, -4.3f, 0});     // below the bottom edge (3.6 + 0.64)
  Piece("Corner", {-6.0f, 3.0f, 0}); // partly on the screen
  EXPECT_EQ(CollectScene(app_.app()).quads.size(), 2u);
  camera->node()->transform.SetLocalPosition({2, -1, 0});
  EXPECT_EQ(CollectScene(app_.app()).quads.size(), 3u);  // the view moved: Right and Below come in, Corner leaves
}

TEST_F(BoardDrawing, ATurnAboutTheVerticalAxisNarrowsThePictureAboutItsCentre) {
  SpriteRenderer* sr = Piece("Token", {1, 0, 0});
  struct Case {
    float degrees, width;
  };
  for (Case c : {Case{0, 128}, Case{60, 64}, Case{-60, 64}, Case{89.9f, 0.22f}}) {
    sr->node()->transform.localEulerAngles.y = c.degrees;
    DrawList list = CollectScene(app_.app());
    ASSERT_EQ(list.quads.size(), 1u);
    const DrawQuad& q = list.quads[0];
    EXPECT_NEAR(Width(q), c.width, 0.05) << c.degrees;
    EXPECT_NEAR((q.corners[0].x + q.corners[1].x) / 2, 740, 0.01) << c.degrees;
    EXPECT_NEAR(q.corners[3].y - q.corners[0].y, 128, 0.01) << "the height stays";
  }
}

TEST_F(BoardDrawing, AGlidingPictureKeepsItsSizeOnEveryFrame) {
  auto runtime = MakeTempFolder("xdg");
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  RendererOptions o;
  o.headless = true;
  o.width = 1280;
  o.height = 720;
  Renderer* renderer = Renderer::Install(app_.app(), o);
  if (!renderer) GTEST_SKIP() << "no offscreen video";
  SpriteRenderer* cloud = Piece("Cloud", {0, 0, 0});
  cloud->pixelsPerUnit = 90;  // drawn at a size of its own: scaled once, then reused
  size_t widest = 0, narrowest = 1 << 30;
  for (int frame = 0; frame < 40; ++frame) {
    cloud->node()->transform.SetLocalPosition(cloud->node()->transform.LocalPosition().WithX(0.0037f * static_cast<float>(frame)));  // a third of a pixel a frame
    auto img = renderer->Capture();
    ASSERT_TRUE(img);
    // Count the coin's columns on the middle row.
    size_t columns = 0;
    for (int x = 0; x < img->width; ++x) columns += img->rgba[(static_cast<size_t>(360) * img->width + x) * 4] > 40;
    if (frame < 2) continue;  // the first frame at a new size is drawn directly, then the scaled copy
    widest = std::max(widest, columns);
    narrowest = std::min(narrowest, columns);
  }
  EXPECT_EQ(widest, narrowest);
  std::error_code ec;
  std::filesystem::remove_all(runtime, ec);
}

}  // namespace
}  // namespace coinpath::test
