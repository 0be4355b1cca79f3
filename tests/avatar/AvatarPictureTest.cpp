// The avatar picture: the square read from the centre of the screen, its size on long and on
// squarer screens, the seat's own file only, what is hidden for it, the flash, and what the menus
// hear afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "TestApp.h"
#include "avatar/CustomizationHost.h"
#include "avatar/PlayerAvatarCreator.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Graphic.h"
#include "service/SaveLoad.h"
#include "shell/FirebaseManager.h"

namespace coinpath::test {
namespace {

using namespace ui;

// Checks PlayerAvatarCreator by photographing a scene of flat colours, where each colour in the
// saved PNG tells which part of the screen was read. AvatarPicture builds that scene in a
// temporary app; a test then makes a creator, calls CreateAvatar and steps frames until it stops
// running. Small fakes for analytics, menu and intro record what they are told. Tests that need
// pixels are skipped when no renderer can be installed, and the last test checks the round crop
// without any scene.
class RecordingAnalytics : public FirebaseManager {
 public:
  std::vector<std::string> events;

 protected:
  void QueueEvent(const std::string& name) override { events.push_back(name); }
  void RunCheck() override {}
};

// Menu and Intro both count FinishCustomization, so a test can tell which of the two was asked to
// continue.
struct Menu : MainMenuCustomization {
  int redrawn = 0, finished = 0;
  void RedrawCharacter() override { ++redrawn; }
  void FinishCustomization() override { ++finished; }
};
struct Intro : IntroCustomization {
  int finished = 0;
  void FinishCustomization() override { ++finished; }
};

struct Rgb {
  int r, g, b;
};
// Rows are stored one after another with four bytes per pixel: in a 512 wide picture, (4, 4)
// starts at byte (4 * 512 + 4) * 4 = 8208. Alpha is left out. Nothing checks the range, so x and y
// must lie inside the picture.
Rgb At(const coinpath::Image& img, int x, int y) {
  const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
  return {p[0], p[1], p[2]};
}
// Each channel may differ by `tol`, which leaves room for blending when the picture is scaled:
// (235, 10, 0) still counts as red.
bool Near(Rgb a, Rgb b, int tol = 24) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// A screen of the given size with the game's layout rule: a red square of 600 reference units in
// the middle with yellow corners, framed in blue, on green.
class AvatarPicture {
 public:
  AvatarPicture(int width, int height, bool withRenderer = true)
      : runtime_(MakeTempFolder("xdg")), scope_(t.Enter()) {
    // Points the runtime folder at a private temporary one before the renderer is installed.
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    SaveLoad::Load();
    // Without this step `renderer` stays null, which gives the test of a missing screen its
    // condition.
    if (withRenderer) {
      RendererOptions o;
      o.headless = true;
      o.width = width;
      o.height = height;
      renderer = Renderer::Install(t.app(), o);
    }
    Screen() = {width, height};
    analytics = t->SceneRoot()->AddChild("Analytics")->AddComponent<RecordingAnalytics>();
    canvas = MakeCanvas(t->SceneRoot(), "Canvas");
    float lng = static_cast<float>(std::max(width, height)), shrt = static_cast<float>(std::min(width, height));
    // Long screens scale with the height, squarer ones with the width: 2340 / 1080 is about 2.17
    // and gives 1, 2048 / 1536 is about 1.33 and gives 0.
    canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = lng / shrt > 1.6f ? 1.0f : 0.0f;
    canvas->AddComponent<ui::Image>()->color = {0, 0.8f, 0, 1};
    // The frame reaches 20 units past the square on each side once the character is centred, so a
    // cut that is too wide or off centre picks up blue.
    MakeImage(canvas, "Frame", "", {640, 640})->color = {0, 0, 1, 1};
    // Starts 400 units left of the middle, so the tests can see the move to the centre and the
    // return.
    character = MakeRect(canvas, "Character", {600, 600}, {-400, 0});
    MakeImage(character, "Square", "", {600, 600})->color = {1, 0, 0, 1};
    // Each 20-unit corner covers 280 to 300 units from the centre, flush with the edge of the
    // square. In a 512 pixel picture that is about 17 pixels, so the points 4 pixels in must be
    // yellow.
    for (float x : {-290.0f, 290.0f})
      for (float y : {-290.0f, 290.0f}) MakeImage(character, "Corner", "", {20, 20}, {x, y})->color = {1, 1, 0, 1};
    // Lies over the middle of the square, so a picture taken without hiding it would have a blue
    // centre.
    button = MakeImage(canvas, "Button", "", {300, 300})->node();
    button->GetComponent<ui::Image>()->color = {0, 0, 1, 1};
    keptHidden = MakeImage(canvas, "Title", "", {100, 100}, {0, 450})->node();
    creatorNode = MakeRect(canvas, "Creator", {0, 0});
    creatorNode->transform.rect.Stretch();
  }
  ~AvatarPicture() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(runtime_, ec);
  }
  // The flash image is put under the node before the component is added, and one frame is run
  // before the creator is handed to the test. The flash starts fully transparent and takes no
  // touches.
  PlayerAvatarCreator* MakeCreator(bool flash) {
    if (flash) {
      auto* f = MakeImage(creatorNode, "Flash", "", {1920, 1080});
      f->color = {1, 1, 1, 0};
      f->raycastTarget = false;
    }
    auto* c = creatorNode->AddComponent<PlayerAvatarCreator>();
    c->characterObject = character;
    c->objectsToHide = {button};
    c->objectsKeepHidden = {keptHidden};
    t->Step();
    return c;
  }
  // Drops the first character of the stored name, because joining a path that starts with "/"
  // would replace the test folder instead of extending it.
  std::filesystem::path File(int seat) { return t.dir() / SaveLoad::AvatarFile(seat).substr(1); }

  std::filesystem::path runtime_;
  TestApp t;
  App::Scope scope_;
  Renderer* renderer = nullptr;
  RecordingAnalytics* analytics = nullptr;
  Node* canvas = nullptr;
  Node* character = nullptr;
  Node* button = nullptr;
  Node* keptHidden = nullptr;
  Node* creatorNode = nullptr;
};

TEST(AvatarPicture, TheSquareIsSixHundredPixelsOnALongScreenAndScaledWithTheWidthOnASquarerOne) {
  struct Case {
    int w, h, side;
  };
  // On long screens the side is 600 * height / 1080, so 720 gives 400; on squarer ones it is 600 *
  // width / 1920, so 2048 gives 640.
  for (Case c : {Case{2340, 1080, 600}, Case{2048, 1536, 640}, Case{1920, 1080, 600}, Case{1280, 720, 400}})
    EXPECT_EQ(PlayerAvatarCreator::SnapshotSide(c.w, c.h), c.side) << c.w << "x" << c.h;

  // One screen for each scaling rule is enough for the pixel check.
  for (Case c : {Case{2340, 1080, 600}, Case{2048, 1536, 640}}) {
    AvatarPicture s(c.w, c.h);
    if (!s.renderer) GTEST_SKIP() << "no offscreen video";
    PlayerAvatarCreator* creator = s.MakeCreator(false);
    creator->currentSeat = [] { return 2; };
    creator->CreateAvatar();
    ASSERT_TRUE(s.t->RunUntil([&] { return !creator->IsRunning(); }, 3));
    auto picture = Images::LoadPng(s.File(2));
    ASSERT_TRUE(picture) << c.w << "x" << c.h;
    // The file has a fixed size, whether 600 or 640 screen pixels were read.
    EXPECT_EQ(picture->width, 512);
    EXPECT_EQ(picture->height, 512);
    // Exactly the red square: yellow corners inside, no blue frame at any edge.
    for (auto [x, y] : {std::pair{4, 4}, std::pair{507, 4}, std::pair{4, 507}, std::pair{507, 507}})
      EXPECT_TRUE(Near(At(*picture, x, y), {255, 255, 0})) << c.w << "x" << c.h << " corner " << x << "," << y;
    for (auto [x, y] : {std::pair{256, 1}, std::pair{1, 256}, std::pair{510, 256}, std::pair{256, 510}, std::pair{256, 256}})
      EXPECT_TRUE(Near(At(*picture, x, y), {255, 0, 0})) << c.w << "x" << c.h << " at " << x << "," << y;
  }
}

TEST(AvatarPicture, ASeatsPictureIsItsOwnFileAndTheOtherSeatsPicturesStayAsTheyWere) {
  AvatarPicture s(2340, 1080);
  if (!s.renderer) GTEST_SKIP() << "no offscreen video";
  // Plain text instead of pictures: any rewrite of another seat's file would change it.
  for (int seat : {0, 1, 3}) ASSERT_TRUE(Files::WriteAtomic(s.File(seat).string(), "seat " + std::to_string(seat)));
  Intro intro;
  s.t->Set<IntroCustomization>(&intro);
  PlayerAvatarCreator* creator = s.MakeCreator(false);
  creator->currentSeat = [] { return 2; };
  // With no flash there is no glide, so the position can be checked before a single frame has run.
  creator->CreateAvatar();
  // The character jumps to the middle; the button is hidden for the picture, the title until told.
  EXPECT_EQ(s.character->transform.rect.anchoredPosition, (Vec2{0, 0}));
  EXPECT_FALSE(s.keptHidden->ActiveSelf());
  s.t->Step();
  EXPECT_FALSE(s.button->ActiveSelf());
  ASSERT_TRUE(s.t->RunUntil([&] { return !creator->IsRunning(); }, 3));
  EXPECT_TRUE(s.button->ActiveSelf());
  EXPECT_FALSE(s.keptHidden->ActiveSelf());
  for (int seat : {0, 1, 3}) EXPECT_EQ(*Files::ReadAll(s.File(seat)), "seat " + std::to_string(seat));
  auto picture = Images::LoadPng(s.File(2));
  ASSERT_TRUE(picture);
  EXPECT_TRUE(Near(At(*picture, 256, 256), {255, 0, 0}));  // the button was not in it
  EXPECT_EQ(s.analytics->events, std::vector<std::string>{"Change_Avatar"});
  EXPECT_TRUE(s.t->Log().Contains("Finished creating avatar"));
  EXPECT_EQ(intro.finished, 1);
  // The title and the character's old place come back only with this call, not when the picture is
  // done.
  creator->FinishedHiding();
  EXPECT_TRUE(s.keptHidden->ActiveSelf());
  EXPECT_EQ(s.character->transform.rect.anchoredPosition, (Vec2{-400, 0}));
  // `intro` is destroyed before the app in `s`, so its registration must be removed first.
  s.t->Clear<IntroCustomization>(&intro);
}

TEST(AvatarPicture, WithAFlashTheCharacterGlidesToTheMiddleAndTheFlashComesAfterThePicture) {
  AvatarPicture s(2340, 1080);
  if (!s.renderer) GTEST_SKIP() << "no offscreen video";
  Menu menu;
  Intro intro;
  s.t->Set<MainMenuCustomization>(&menu);
  s.t->Set<IntroCustomization>(&intro);
  PlayerAvatarCreator* creator = s.MakeCreator(true);
  ASSERT_TRUE(creator->hasFlash);
  creator->CreateAvatar();  // seat 0
  s.t->Step();
  float x = s.character->transform.rect.anchoredPosition.x;
  EXPECT_GT(x, -400);
  EXPECT_LT(x, -1);  // on its way
  // Waits for the file, not for the end of the run, because the flash still has to be watched
  // frame by frame from here.
  ASSERT_TRUE(s.t->RunUntil([&] { return Files::Exists(s.File(0)); }, 3));
  EXPECT_EQ(s.character->transform.rect.anchoredPosition, (Vec2{0, 0}));
  auto picture = Images::LoadPng(s.File(0));
  ASSERT_TRUE(picture);
  EXPECT_TRUE(Near(At(*picture, 256, 256), {255, 0, 0}));  // no white in the picture itself
  ui::Image* flash = creator->flashImage.get();
  float brightest = 0;
  // The clock limit turns a creator that never stops into a failed check instead of an endless
  // loop.
  while (creator->IsRunning() && s.t->GetClock().time < 10) {
    s.t->Step();
    brightest = std::max(brightest, flash->color.a);
  }
  // Rising to 0.5 in a quarter second is about 0.033 per frame of 1/60 s, so the tolerance of 0.04
  // covers a peak that falls between two frames.
  EXPECT_NEAR(brightest, 0.5f, 0.04f);  // up to half white in a quarter second, then gone
  EXPECT_EQ(flash->color.a, 0);
  // Seat 0's picture redraws the menu's character; the menu, not the intro, continues.
  EXPECT_EQ(menu.redrawn, 1);
  EXPECT_EQ(menu.finished, 1);
  EXPECT_EQ(intro.finished, 0);
  s.t->Clear<MainMenuCustomization>(&menu);
  s.t->Clear<IntroCustomization>(&intro);
}

TEST(AvatarPicture, WithoutAScreenToReadNothingIsWrittenAndTheOldPictureIsKept) {
  AvatarPicture s(1920, 1080, false);
  ASSERT_TRUE(Files::WriteAtomic(s.File(1).string(), "old"));
  PlayerAvatarCreator* creator = s.MakeCreator(false);
  creator->currentSeat = [] { return 1; };
  creator->CreateAvatar();
  ASSERT_TRUE(s.t->RunUntil([&] { return !creator->IsRunning(); }, 3));
  EXPECT_EQ(*Files::ReadAll(s.File(1)), "old");
  EXPECT_TRUE(s.t->Log().Contains("Avatar picture not made"));
  // The hidden button must come back on the failure path too, or the screen would stay without it.
  EXPECT_TRUE(s.button->ActiveSelf());
}

TEST(AvatarPicture, ARoundFrameShowsTheDiscOfTheSquarePictureWithASoftRim) {
  coinpath::Image square;
  square.width = square.height = 64;
  // Every byte is 200, colours and alpha alike, so any change made by the crop shows up.
  square.rgba.assign(64 * 64 * 4, 200);  // opaque enough everywhere: alpha 200
  const coinpath::Image round = Images::RoundCrop(square);
  auto alpha = [&](int x, int y) { return round.rgba[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4 + 3]; };
  EXPECT_EQ(alpha(32, 32), 200) << "the middle keeps its alpha";
  EXPECT_EQ(alpha(32, 1), 200) << "the disc reaches the edges' middles";
  // Even (5, 5) is outside: its centre is about 37.5 pixels from the middle, and the radius is 32.
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {5, 5}}) EXPECT_EQ(alpha(x, y), 0) << x << "," << y;
  EXPECT_EQ(round.rgba[0], 200) << "colours are kept";
  int rim = 0;
  // Counts the partly transparent pixels in row 10, where the circle crosses near x = 8 and x =
  // 56; one softened pixel at each crossing gives the 2 expected.
  for (int x = 0; x < 64; ++x) rim += alpha(x, 10) > 0 && alpha(x, 10) < 200;
  EXPECT_GE(rim, 2) << "the rim is softened";
}

}  // namespace
}  // namespace coinpath::test
