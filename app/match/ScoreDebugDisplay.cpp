// Debug display of the scores.
#include "match/ScoreDebugDisplay.h"

#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerScore.h"
#include "match/PlayerScript.h"
#include "match/ScoreManager.h"
#include "platform/App.h"
#include "platform/Node.h"
#include "platform/Settings.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace coinpath {

// Builds a small score panel for debugging. Start calls Build only with the setting "debug" on and
// a ScoreManager found; otherwise text_ stays null and Update returns at once. The buttons write
// scoreShowing on that ScoreManager, and Update turns it each frame into text from AutomaticText
// or ComparisonText, hiding the panel when there is none.
bool ScoreDebugDisplay::DebugSwitchOn() { return App::Current().GetSettings().GetBool("debug"); }

std::string ScoreDebugDisplay::AutomaticText(const std::string& playerName, const PlayerScore& score) {
  std::string out = "<b>" + playerName + "</b>\n";
  // Indicators are numbered from 1, so element 0 is not listed.
  for (int k = 1; k <= 21; ++k) {
    int now = score.kpi[static_cast<size_t>(k)], before = score.oldKpi[static_cast<size_t>(k)];
    std::string line = "KPI " + std::to_string(k) + ": " + std::to_string(now);
    if (now != before) {
      // Indicator 11 is red on any change: a rise from 40 to 50 is red there but green for
      // indicator 10.
      bool red = k == 11 || now < before;
      line = "<color=" + std::string(red ? GameCanvas::redColorCode : GameCanvas::greenColorCode) + ">" + line + "</color>";
    }
    out += line + "\n";
  }
  out += "KPI 22: ---\n";
  auto badges = score.BadgeScores();
  for (size_t b = 0; b < badges.size(); ++b) out += "Bdg" + std::to_string(b + 1) + ": " + std::to_string(badges[b]) + "\n";
  return out;
}

std::string ScoreDebugDisplay::ComparisonText() {
  std::string out = "<b>Bdg1  Bdg2  Bdg3  Bdg4  Bdg5  Total</b>\n";
  auto* gm = GameManager::instance();
  // Without a game manager the heading alone comes back; it is not empty, so the panel still
  // shows.
  if (!gm) return out;
  for (auto& [id, seat] : gm->AllPlayerScript()) {
    if (!seat->Score()) continue;
    out += seat->playerName + ":  ";
    for (int b : seat->Score()->BadgeScores()) out += std::to_string(b) + "  ";
    out += std::to_string(seat->Score()->TotalScore()) + "\n";
  }
  return out;
}

void ScoreDebugDisplay::Start() {
  scores_ = GetComponent<ScoreManager>();
  if (DebugSwitchOn() && scores_) Build();
}

void ScoreDebugDisplay::Build() {
  using namespace ui;
  Node* canvas = MakeCanvas(node(), "ScoreDebug", 50);
  canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
  const struct {
    const char* label;
    ScoreShowing showing;
  } choices[] = {{"None", ScoreShowing::None}, {"Auto", ScoreShowing::Automatic}, {"All", ScoreShowing::BadgeComparison}};
  float x = 80;
  for (const auto& c : choices) {
    Button* b = MakeButton(canvas, c.label, c.label, {130, 64}, {x, -150}, "button_cream");
    // Both anchors sit in the same corner, and the position set next replaces the one given to
    // MakeButton. The buttons stand at x 80, 220 and 360, which leaves 10 units between widths of
    // 130.
    b->node()->transform.rect.anchorMin = b->node()->transform.rect.anchorMax = {0, 1};
    b->node()->transform.rect.anchoredPosition = {x, -470};
    ScoreShowing showing = c.showing;
    // The choice is captured by value because the choices array is gone by the time a button is
    // clicked.
    b->onClick.AddListener([this, showing] { scores_->scoreShowing = showing; });
    x += 140;
  }
  panel_ = MakeRect(canvas, "Panel", {440, 520}, {240, -790}, {0, 1});
  panel_->AddComponent<ui::Image>()->color = {0, 0, 0, 0.55f};
  text_ = MakeText(panel_, "Text", "", 22, {420, 500}, {0, 0}, Palette::White);
  text_->alignment = text::HAlign::Left;
  text_->verticalAlignment = VAlign::Top;
}

void ScoreDebugDisplay::Update() {
  if (!text_ || !scores_) return;
  std::string shown;
  if (scores_->scoreShowing == ScoreShowing::Automatic) {
    // If more than one seat has showScore set, the last one in the loop is shown; if none has, the
    // text stays empty and the panel hides.
    if (auto* gm = GameManager::instance())
      for (auto& [id, seat] : gm->AllPlayerScript())
        if (seat->Score() && seat->Score()->showScore) shown = AutomaticText(seat->playerName, *seat->Score());
  } else if (scores_->scoreShowing == ScoreShowing::BadgeComparison) {
    shown = ComparisonText();
  }
  panel_->SetActive(!shown.empty());
  // The listing is made anew every frame, but the text component is written only when it differs.
  if (text_->text != shown) text_->text = shown;
}

}  // namespace coinpath
