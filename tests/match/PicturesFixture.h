// What the picture tests share: a family match screen of three named players (Lina, Omar, Sara,
// or their Arabic names) drawn offscreen at 1920 × 1080 in the test's language, the frame's
// capture (written to the COINPATH_SHOTS folder when it is set) and a count of pixels near a
// colour to check what must be on a picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "MatchFixture.h"
#include "match/GameCanvas.h"
#include "platform/Image.h"
#include "platform/Renderer.h"
#include "platform/ui/Selectable.h"

namespace coinpath::test {

// Writes `img` as "<name>.png" into the COINPATH_SHOTS folder when that is set.
inline void KeepShot(const Image& img, const std::string& name) {
  if (const char* dir = std::getenv("COINPATH_SHOTS")) {
    std::filesystem::create_directories(dir);
    Images::SavePng(std::filesystem::path(dir) / (name + ".png"), img);
  }
}

// Pixels within `tolerance` of a colour.
inline int CountNear(const Image& img, Color c, int tolerance = 24) {
  int r = static_cast<int>(c.r * 255), g = static_cast<int>(c.g * 255), b = static_cast<int>(c.b * 255), n = 0;
  for (size_t i = 0; i < img.rgba.size(); i += 4)
    n += std::abs(img.rgba[i] - r) < tolerance && std::abs(img.rgba[i + 1] - g) < tolerance &&
         std::abs(img.rgba[i + 2] - b) < tolerance;
  return n;
}

// The parameter is the language ("english" or "arabic"). Tests skip without offscreen video.
class FamilyMatchPictures : public ::testing::TestWithParam<const char*> {
 protected:
  FamilyMatchPictures() : runtime_(MakeTempFolder("xdg")), scope_(app_.Enter()) {
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    app_->Set<LogAPIs>(&logs_);
    app_->Set<SessionAPIs>(&sessions_);
    PlayerPrefs::SetString("Lang", GetParam());
    SaveLoad::Load();
    SaveLoad::Load();
    SaveLoad::currPlayMode() = PlayMode::Family;
    auto& data = SaveLoad::gameData();
    const char* names[2][3] = {{"Lina", "Omar", "Sara"}, {"لينا", "عمر", "سارة"}};
    for (size_t k = 0; k < 3; ++k) data.players[k].playerName = names[Arabic() ? 1 : 0][k];
    data.familyNumber = {true, true, true, false};
    RendererOptions o;
    o.headless = true;
    o.width = 1920;
    o.height = 1080;
    renderer = Renderer::Install(app_.app(), o);
    app_->LoadScene("GameOffline");
    app_->Step();
  }
  ~FamilyMatchPictures() override {
    app_->Clear<LogAPIs>(&logs_);
    app_->Clear<SessionAPIs>(&sessions_);
    std::error_code ec;
    std::filesystem::remove_all(runtime_, ec);
  }
  void SetUp() override {
    if (!renderer) GTEST_SKIP() << "no offscreen video";
  }

  bool Arabic() const { return std::string(GetParam()) == "arabic"; }
  GameCanvas& canvas() { return *GameCanvas::instance(); }
  GameManager& gm() { return *GameManager::instance(); }
  PlayerInventory* Inv() { return gm().CurrentPlayerInventory(); }
  static bool Press(Node* n) {
    auto* b = n ? n->GetComponent<ui::Button>() : nullptr;
    return b && b->Press();
  }
  static int Count(const Image& img, Color c, int tolerance = 24) { return CountNear(img, c, tolerance); }
  // The frame as it is now, kept as "<name>-<language>.png".
  Image Shot(const std::string& name) {
    auto img = renderer->Capture();
    EXPECT_TRUE(img);
    if (!img) return {};
    KeepShot(*img, name + "-" + GetParam());
    return *img;
  }

  std::filesystem::path runtime_;
  TestApp app_;
  App::Scope scope_;
  RecordingLogs logs_;
  RecordingSessions sessions_;
  Renderer* renderer = nullptr;
};

}  // namespace coinpath::test
