// A device that starts at the intro, as the game does: the persistent services, the save record
// in the App's own folder, and the web service either a real coinpath-web on loopback or an
// address where nothing answers. Frames are fixed steps of 1/60 s; presses go through the same
// handlers as touches.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "TestApp.h"
#include "avatar/NewCustomizeCharacterWindow.h"
#include "events/Window.h"
#include "localisation/LocalizationManager.h"
#include "platform/Audio.h"
#include "platform/Node.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "server/WebServerProcess.h"
#include "service/SaveLoad.h"
#include "shell/IntroMenu.h"
#include "shell/MainMenu.h"

namespace coinpath::test {

class ShellDevice {
 public:
  // `withWeb`: a real coinpath-web on loopback; `data`: a data folder to share between two
  // starts; `language`: the stored "Lang" before the start.
  explicit ShellDevice(bool withWeb = false, std::filesystem::path data = {}, const std::string& language = "")
      : t(7, std::move(data)), scope(t.app()) {
    ui::Screen() = {1920, 1080};
    if (withWeb) web.emplace();
    Settings& s = t->GetSettings();
    // Nothing listens on port 9 of loopback: every request fails at once as unreachable.
    const std::string root = web && web->Started() ? web->Root() : "http://127.0.0.1:9/";
    s.Set("web.url", root + "index.php/");
    s.Set("country.url", root);
    s.Set("http.frameWaitMs", web ? "5" : "0");
    if (!language.empty()) PlayerPrefs::SetString("Lang", language);
  }

  void Start(const std::string& screen = SaveLoad::IntroSceneName) {
    t->LoadScene(screen);
    t->Step();
  }
  bool RunUntil(const std::function<bool()>& done, double seconds = 10) { return t->RunUntil(done, seconds); }
  bool UntilScene(const std::string& name, double seconds = 10) {
    return RunUntil([&] { return t->ActiveSceneName() == name; }, seconds);
  }

  Node* Find(const std::string& path) const { return t->SceneRoot()->FindOrNull(path); }
  template <class T>
  T* Get(const std::string& path) const {
    Node* n = Find(path);
    return n ? n->GetComponent<T>() : nullptr;
  }
  bool Press(const std::string& path) {
    auto* b = Get<ui::Button>(path);
    EXPECT_TRUE(b) << "no button " << path;
    return b && b->Press();
  }
  bool Usable(const std::string& path) const {
    auto* b = Get<ui::Button>(path);
    return b && b->IsInteractable();
  }
  // The field's text is typed and its input ends, as when the user leaves the field.
  void Type(const std::string& path, const std::string& text) {
    auto* f = Get<ui::InputField>(path);
    ASSERT_TRUE(f) << "no field " << path;
    f->SetText(text);
    f->onEndEdit.Invoke(f->text());
  }
  static bool Shown(Window* w) { return w && w->IsCanvasEnabled(); }
  bool Shown(const std::string& path) const {
    Node* n = Find(path);
    return n && n->ActiveInHierarchy() && Shown(n->GetComponent<Window>());
  }
  std::string TextOf(const std::string& path) const {
    auto* text = Get<ui::Text>(path);
    return text ? text->text : "<no text " + path + ">";
  }
  bool Logged(const std::string& line) const { return t->Log().Contains(line); }

  IntroMenu* intro() const { return IntroMenu::instance(); }
  MainMenu* menu() const { return MainMenu::instance(); }
  static std::string Tr(const std::string& key) {
    auto* m = LocalizationManager::instance();
    return m ? m->GetLocalizedTextValue(key, key) : key;
  }

  // A new user's intro up to the name step: English, the character taken as it is.
  void IntroToNameStep(const std::string& language = "english") {
    Start();
    ASSERT_TRUE(RunUntil([&] { return intro() && intro()->currSequence == 1; }, 2));
    intro()->ChooseLanguage(language);
    ASSERT_TRUE(RunUntil([&] { return intro()->currSequence == 3 && Shown(intro()->customizeCharWindow); }, 5));
    t->RunFor(0.3);
    ASSERT_TRUE(Press("IntroCanvas/IntroPanel/ProfilePanel/CustomizeCharacter/Done"));
    ASSERT_TRUE(RunUntil([&] { return intro()->currSequence == 4 && Shown(intro()->profileNameWindow); }, 5));
    t->RunFor(0.8);
  }
  // A new user through the whole intro into the first match, then back at the main menu as a
  // returning user would be (the save record read again by the intro).
  void FinishIntro(const std::string& name = "Lina", const std::string& language = "english") {
    IntroToNameStep(language);
    Type("IntroCanvas/IntroPanel/ProfilePanel/ProfileName/Panel/Name", name);
    ASSERT_TRUE(Press("IntroCanvas/IntroPanel/ProfilePanel/ProfileName/Panel/Skip"));
    ASSERT_TRUE(UntilScene(SaveLoad::gameOfflineName, 5));
  }
  void ToMainMenu() {
    t->LoadScene(SaveLoad::MainSceneName);
    ASSERT_TRUE(RunUntil([&] { return menu() && menu()->currWindow && !menu()->Leaving(); }, 6));
    t->RunFor(1.2);
  }

  std::optional<WebServerProcess> web;
  mutable TestApp t;
  App::Scope scope;
};

}  // namespace coinpath::test
