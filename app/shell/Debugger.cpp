// The debug overlay and its log viewer.
#include "shell/Debugger.h"

#include <algorithm>

#include "platform/App.h"
#include "platform/Node.h"
#include "platform/Settings.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "shell/DDOL.h"

namespace coinpath {

// Shows recent log lines on screen in debug runs and opens that view after an error. The first
// Debugger to wake registers itself, and in a debug run it also builds the overlay and listens to
// the log. The listener just raises a flag; Update then opens the viewer and rewrites its text
// while it is open. Without the debug switch nothing is built, so viewer_ and lines_ stay null and
// the methods test for that.
Debugger* Debugger::instance() { return InstanceOf<Debugger>(); }
bool Debugger::isDebug() { return App::Current().GetSettings().GetBool("debug"); }

void Debugger::Awake() {
  if (instance()) return;  // a later copy is ignored
  App::Current().Set<Debugger>(this);
  registered_ = true;
  if (!isDebug()) return;
  showLogViewer = App::Current().GetSettings().GetBool("debug.logViewer", true);
  Build();
  // An error can be logged in the middle of other work, so no node is touched here. Several errors
  // before the next Update open the viewer once.
  listener_ = App::Current().Log().AddListener([this](const LogLine& line) {
    if (line.level == LogLevel::Error) openRequested_ = true;
  });
}

void Debugger::OnDestroy() {
  if (!registered_) return;
  if (listener_) App::Current().Log().RemoveListener(listener_);
  App::Current().Clear<Debugger>(this);
}

void Debugger::Build() {
  using namespace ui;
  Node* canvas = MakeCanvas(node(), "DebugCanvas", 5000);
  Node* corner = MakeRect(canvas, "Corner", {100, 100}, {60, 60}, {0, 0});
  if (showLogViewer) {
    Button* log = MakeButton(corner, "LOG", "LOG", {100, 100}, {0, 0}, "button_blue");
    if (auto* t = log->node()->Find("Text")->GetComponent<Text>()) t->fontSize = 30;
    log->onClick.AddListener([this] { ViewerOpen() ? CloseViewer() : OpenViewer(); });
  }
  std::string version = "photon ";
  if (DDOL* ddol = DDOL::instance(); ddol && ddol->gameVersion()) version += ddol->gameVersion()->photonVersion;
  Text* label = MakeText(corner, "Version", version, 26, {300, 60}, {210, 0});
  label->alignment = text::HAlign::Left;
  label->raycastTarget = false;

  viewer_ = MakePanel(canvas, "LogViewer", {1500, 820}, {0, 40}, "panel_white");
  lines_ = MakeText(viewer_, "Lines", "", 24, {1420, 700}, {0, 20});
  lines_->alignment = text::HAlign::Left;
  lines_->verticalAlignment = VAlign::Top;
  lines_->direction = text::Direction::LeftToRight;
  MakeButton(viewer_, "Close", "×", {90, 90}, {690, 350}, "button_orange")->onClick.AddListener([this] { CloseViewer(); });
  viewer_->SetActive(false);
}

// With showLogViewer off the panel exists but stays closed, even after an error.
void Debugger::OpenViewer() {
  if (viewer_ && showLogViewer) viewer_->SetActive(true);
}
void Debugger::CloseViewer() {
  if (viewer_) viewer_->SetActive(false);
}
bool Debugger::ViewerOpen() const { return viewer_ && viewer_->ActiveSelf(); }

void Debugger::Update() {
  if (openRequested_) {
    openRequested_ = false;
    OpenViewer();
  }
  if (!ViewerOpen() || !lines_) return;
  const auto& all = App::Current().Log().Lines();
  std::string text;
  // Sizes are unsigned, so the subtraction needs the test: 25 lines give 25 - 18 = 7 and show
  // indexes 7 to 24, while 10 lines start at 0.
  size_t first = all.size() > kShownLines ? all.size() - kShownLines : 0;
  for (size_t i = first; i < all.size(); ++i) {
    std::string line = all[i].text.substr(0, 150);
    std::replace(line.begin(), line.end(), '<', '(');  // a log line is never read as markup
    // The colour tags are added after the replacement above, which would otherwise break them.
    text += (all[i].level == LogLevel::Error ? "<color=#E96434>" : "") + line +
            (all[i].level == LogLevel::Error ? "</color>" : "") + "\n";
  }
  lines_->text = text;
}

}  // namespace coinpath
