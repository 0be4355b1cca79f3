// The app from launch as a new user sees it, in both languages at 1920 × 1080: the intro's steps,
// the first match, the main menu and its windows. Each picture is checked for drawn content; with
// COINPATH_SHOTS set to a folder they are written there too (scripts/shell-shots: docs/).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ShellFixture.h"
#include "match/PicturesFixture.h"
#include "match/PlanPhase.h"
#include "match/GameManager.h"
#include "match/PlayerScript.h"
#include "platform/Renderer.h"
#include "shell/FamilyCustomizeCharacterWindow.h"
#include "shell/SettingsWindow.h"
#include "shell/SignInUpWindow.h"

namespace coinpath::test {
namespace {

// Walks one device through a single long session and photographs each stop. The constructor builds
// the device with its web service and installs a headless renderer on that device's app; the test
// body then moves on by button presses, typed text and direct calls on the menu objects. Shot lets
// game time pass, captures a frame, checks it and hands it to KeepShot. The steps form a chain:
// each window opens from the state the step before left, so dropping or swapping one changes the
// later pictures.
class ShellPictures : public ::testing::TestWithParam<const char*> {
 protected:
  ShellPictures() : runtime_(MakeTempFolder("xdg")) {
    // Set before the device and the renderer are made, so both start with this test's own folder;
    // the 1 replaces a value inherited from the environment.
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    d_ = std::make_unique<ShellDevice>(true);
    RendererOptions o;
    o.headless = true;
    o.width = 1920;
    o.height = 1080;
    renderer_ = Renderer::Install(d_->t.app(), o);
  }
  ~ShellPictures() override {
    // The device goes first, while its runtime folder still exists. The error code keeps a failed
    // removal from throwing out of the destructor.
    d_.reset();
    std::error_code ec;
    std::filesystem::remove_all(runtime_, ec);
  }
  void SetUp() override {
    // A skip raised in SetUp keeps the test body from running, so Shot can use renderer_ without a
    // null check.
    if (!renderer_) GTEST_SKIP() << "no offscreen video";
  }
  bool Arabic() const { return std::string(GetParam()) == "arabic"; }

  // Writes the frame when asked and checks that it is more than the sky: at least a tenth of
  // its pixels differ from the sky colour.
  void Shot(const std::string& name) {
    d_->t->RunFor(0.7);
    auto img = renderer_->Capture();
    ASSERT_TRUE(img);
    int sky = 0;
    for (size_t i = 0; i < img->rgba.size(); i += 4)
      sky += std::abs(img->rgba[i] - 0xBF) < 6 && std::abs(img->rgba[i + 1] - 0xE6) < 6 && std::abs(img->rgba[i + 2] - 0xFA) < 6;
    // At 1920 × 1080 the limit is 1,866,240 of 2,073,600 pixels. A miss does not end Shot, so the
    // picture is still passed on and can be looked at.
    EXPECT_LT(sky, img->width * img->height * 9 / 10) << name;
    KeepShot(*img, "shell-" + name + "-" + GetParam());
  }

  std::filesystem::path runtime_;
  std::unique_ptr<ShellDevice> d_;
  Renderer* renderer_ = nullptr;
};

TEST_P(ShellPictures, FromTheFirstLaunchThroughTheIntroTheFirstMatchAndTheMenu) {
  ShellDevice& d = *d_;
  const std::string panel = "IntroCanvas/IntroPanel/ProfilePanel/";
  d.Start();
  ASSERT_TRUE(d.RunUntil([&] { return d.intro() && d.intro()->currSequence == 1; }, 2));
  Shot("intro-language");
  d.intro()->ChooseLanguage(GetParam());
  d.t->RunFor(0.4);
  Shot("intro-ready");
  ASSERT_TRUE(d.RunUntil([&] { return d.Shown(d.intro()->customizeCharWindow); }, 3));
  d.Press(panel + "CustomizeCharacter/Options/Tabs/Eyes");
  Shot("intro-character");
  ASSERT_TRUE(d.Press(panel + "CustomizeCharacter/Done"));
  ASSERT_TRUE(d.RunUntil([&] { return d.intro()->currSequence == 4; }, 3));
  d.t->RunFor(0.6);
  d.Type(panel + "ProfileName/Panel/Name", Arabic() ? "لينا" : "Lina");
  Shot("intro-name");
  ASSERT_TRUE(d.Press(panel + "ProfileName/Panel/Girl"));
  ASSERT_TRUE(d.UntilScene(SaveLoad::gameOfflineName, 4));
  ASSERT_TRUE(test::FinishPlanPhase(d.t.app(), 8));
  Shot("first-match");

  // Loads the menu scene directly from the match and waits until a window is current, which the
  // menu calls below build on.
  d.ToMainMenu();
  Shot("menu");
  d.menu()->ChangeButtonWindow(d.Get<Window>("MenuCanvas/MainWindow/MoreMenu"));
  Shot("menu-more");
  d.menu()->GoBackToButtonsWindow(d.Get<Window>("MenuCanvas/MainWindow/FirstMenu"));
  d.menu()->SetupTrainingGame();
  Shot("players-training");
  d.menu()->SetupFamilyGame();
  d.menu()->familyCharCustWindow->RemovePlayer(3);
  Shot("players-family");
  d.menu()->GoBackToWindow(d.menu()->mainWindow);
  d.menu()->CustomizePlayer(0);
  Shot("customize");
  d.menu()->GoBackToWindow(d.menu()->mainWindow);
  d.menu()->CheckSignInWithQuorvi();
  d.Type("MenuCanvas/SignInUpWindow/Panel/SignIn/Email", "lina@example");
  Shot("sign-in");
  d.menu()->signInUpWindow->SwitchWindow();
  d.Type("MenuCanvas/SignInUpWindow/Panel/SignUp/Username", "L");
  Shot("sign-up");
  d.menu()->ChangeWindow(d.menu()->mainWindow);
  d.menu()->settingsWindow->Show();
  Shot("settings-sound");
  d.menu()->settingsWindow->ChangePanel(d.menu()->settingsWindow->othersWindow);
  Shot("settings-general");
  d.menu()->settingsWindow->Hide();
  d.menu()->SignOut();
  Shot("sign-out");
}

// Each language gets a new fixture and so a new device; the language at the end of the picture's
// name keeps the two sets apart, as in "shell-menu-english".
INSTANTIATE_TEST_SUITE_P(Languages, ShellPictures, ::testing::Values("english", "arabic"));

}  // namespace
}  // namespace coinpath::test
