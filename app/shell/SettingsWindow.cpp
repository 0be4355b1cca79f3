// Volumes, language and deleting the account's data.
#include "shell/SettingsWindow.h"

#include <algorithm>
#include <cmath>

#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ui/Build.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "service/SaveLoad.h"
#include "service/UserAPIs.h"
#include "shell/LanguageMirror.h"
#include "shell/MainMenu.h"
#include "shell/MenuWindows.h"

namespace coinpath {

namespace {

// Runs the settings window: music and effect volumes, the language choice and deletion of the
// account's data, together with the code that lays the window out. BuildSettingsWindow makes the
// node tree, and AfterAwake finds the controls in it by path and attaches the listeners. Show
// copies the save record into the controls; later volume changes go back through the listeners,
// which save the record and inform the audio manager, while a language choice goes to the
// localisation manager. updating_ is set while code moves a control, so the listeners act only on
// the user's changes.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}


AudioManager* Audio() { return AudioManager::instance(); }

}  // namespace

// The order must match the dropdown entries made in BuildSettingsWindow, since the entry number
// indexes this list: 0 is Arabic and 1 is English.
const std::vector<std::string>& SettingsWindow::LanguageCodes() {
  static const std::vector<std::string> codes{"Arabic", "English"};
  return codes;
}

void SettingsWindow::AfterAwake() {
  // The paths below are the node names given in BuildSettingsWindow and VolumeRow; a renamed node
  // has to be renamed here too.
  Node* panel = node()->FindOrNull("Panel");
  if (!panel) return;
  audioWindow = At<Window>(panel, "Audio");
  othersWindow = At<Window>(panel, "Others");
  musicSlider = At<ui::Slider>(panel, "Audio/Music/MusicSlider");
  sfxSlider = At<ui::Slider>(panel, "Audio/SFX/SFXSlider");
  musicToggle = At<ui::Toggle>(panel, "Audio/Music/Toggle");
  sfxToggle = At<ui::Toggle>(panel, "Audio/SFX/Toggle");
  languageDropdown = At<ui::Dropdown>(panel, "Others/Language/Dropdown");
  deleteButtonGO = panel->FindOrNull("Others/DeleteData");
  if (musicSlider) musicSlider->onValueChanged.AddListener([this](float) {
      if (!updating_) MusicLevelChanged();
    });
  if (sfxSlider) sfxSlider->onValueChanged.AddListener([this](float) {
      if (!updating_) SFXLevelChanged();
    });
  // The switches show the state; a press runs the toggle rule, which sets them again.
  if (musicToggle) musicToggle->onValueChanged.AddListener([this](bool on) {
      // By the time ShowToggles repaints the switch, isMusicOn already holds the new state, so
      // only a real press differs from it.
      if (!updating_ && on != isMusicOn) MusicToggle();
    });
  if (sfxToggle) sfxToggle->onValueChanged.AddListener([this](bool on) {
      if (!updating_ && on != isSFXOn) SFXToggle();
    });
  if (languageDropdown) languageDropdown->onValueChanged.AddListener([this](int) {
      if (!updating_) OnLanguageValueChange();
    });
  if (auto* b = At<ui::Button>(panel, "Tabs/Sound")) b->onClick.AddListener([this] { ChangePanel(audioWindow); });
  if (auto* b = At<ui::Button>(panel, "Tabs/Other")) b->onClick.AddListener([this] { ChangePanel(othersWindow); });
  if (auto* b = At<ui::Button>(panel, "Others/DeleteData")) b->onClick.AddListener([this] { DeleteDataFromServer(); });
  if (auto* b = At<ui::Button>(panel, "Close")) b->onClick.AddListener([this] {
      if (auto* audio = Audio()) audio->PlaySFX(SFXType::ClickBack);
      Hide();
    });
}

void SettingsWindow::ExtraClick() {
  if (auto* audio = Audio()) audio->PlaySFX(SFXType::ClickExtra);
}

// Leaves updating_ false whatever it was before, so it must not be called in the middle of a
// caller's own guarded stretch.
void SettingsWindow::ShowToggles() {
  updating_ = true;
  if (musicToggle) musicToggle->SetIsOn(isMusicOn, false);
  if (sfxToggle) sfxToggle->SetIsOn(isSFXOn, false);
  updating_ = false;
}

void SettingsWindow::Show() {
  const GameData& data = SaveLoad::gameData();
  updating_ = true;
  // The record holds a fraction of kSteps and the slider a whole step; rounding removes the float
  // error. If kSteps were 10, a level of 0.7 would give step 7.
  if (musicSlider) musicSlider->SetValue(std::round(data.musicLevel * kSteps), false);
  if (sfxSlider) sfxSlider->SetValue(std::round(data.sfxLevel * kSteps), false);
  updating_ = false;
  isMusicOn = musicSlider && musicSlider->value() > 0;
  isSFXOn = sfxSlider && sfxSlider->value() > 0;
  if (isMusicOn) tempMusicLevel = musicSlider->value();
  if (isSFXOn) tempSFXLevel = sfxSlider->value();
  ShowToggles();
  if (deleteButtonGO && MainMenu::instance()) deleteButtonGO->SetActive(data.onlineAccountReady);
  Window::Show();
  if (languageDropdown) {
    const std::string stored = Lower(LocalizationManager::GetLang());
    int entry = 0;
    const auto& codes = LanguageCodes();
    for (size_t i = 0; i < codes.size(); ++i)
      if (Lower(codes[i]) == stored) entry = static_cast<int>(i);
    updating_ = true;
    languageDropdown->SetValue(entry, false);
    updating_ = false;
  }
  if (othersWindow && othersWindow != audioWindow) othersWindow->Hide();
  // Hide leaves currWindow set, and ChangePanel returns early for the current panel, so without
  // this reset the sound panel could stay hidden when the window is opened again.
  currWindow = nullptr;
  ChangePanel(audioWindow);
}

void SettingsWindow::Hide() {
  if (currWindow) currWindow->Hide();
  Window::Hide();
}

void SettingsWindow::ChangePanel(Window* panel) {
  if (!panel || panel == currWindow) return;
  previousWindow = currWindow;
  currWindow = panel;
  if (previousWindow) previousWindow->Hide();
  panel->Show();
  // The sound tab is blue when the audio panel shows. For the other tab the left side of the
  // comparison is false, so it turns blue when the panel is a different one.
  for (const char* tab : {"Sound", "Other"})
    if (auto* image = At<ui::Image>(node(), std::string("Panel/Tabs/") + tab))
      image->SetSprite((std::string(tab) == "Sound") == (panel == audioWindow) ? "button_blue" : "button_cream");
}

void SettingsWindow::MusicLevelChanged() {
  if (!musicSlider) return;
  isMusicOn = musicSlider->value() > 0;
  // The last level above zero is what MusicToggle restores: a jump from 6 to 0 keeps 6.
  if (isMusicOn) tempMusicLevel = musicSlider->value();
  SaveLoad::gameData().musicLevel = musicSlider->value() / kSteps;
  SaveLoad::Save();
  if (auto* audio = Audio()) audio->MusicLevel(SaveLoad::gameData().musicLevel);
  ExtraClick();
  ShowToggles();
}

// Switching off remembers the slider's level, moves the slider to zero and stops the music;
// switching on puts the level back, saves it and starts the menu music. updating_ covers just the
// slider change, so MusicLevelChanged does not run as well.
void SettingsWindow::MusicToggle() {
  if (!musicSlider) return;
  GameData& data = SaveLoad::gameData();
  updating_ = true;
  if (isMusicOn) {
    if (musicSlider->value() > 0) tempMusicLevel = musicSlider->value();
    musicSlider->SetValue(0, false);
    updating_ = false;
    if (auto* audio = Audio()) audio->PlaySFX(SFXType::Click);
    data.musicLevel = 0;
    SaveLoad::Save();
    if (auto* audio = Audio()) audio->MusicStop();
    isMusicOn = false;
  } else {
    musicSlider->SetValue(tempMusicLevel, false);
    updating_ = false;
    if (auto* audio = Audio()) audio->PlaySFX(SFXType::Click);
    data.playMusic = true;
    data.musicLevel = tempMusicLevel / kSteps;
    SaveLoad::Save();
    if (auto* audio = Audio()) {
      audio->MusicLevel(data.musicLevel);
      audio->MusicPlay(MusicType::MenuMusic);
    }
    // Read back from the slider and not simply set to true: with a remembered level of 0 the music
    // counts as off and ShowToggles turns the switch back.
    isMusicOn = musicSlider->value() > 0;
  }
  ShowToggles();
}

void SettingsWindow::SFXLevelChanged() {
  if (!sfxSlider) return;
  isSFXOn = sfxSlider->value() > 0;
  if (isSFXOn) tempSFXLevel = sfxSlider->value();
  SaveLoad::gameData().sfxLevel = sfxSlider->value() / kSteps;
  SaveLoad::Save();
  // Set before ExtraClick, so the click is played at the new volume and works as a sample of it.
  if (auto* audio = Audio()) audio->SFXLevel(SaveLoad::gameData().sfxLevel);
  ExtraClick();
  ShowToggles();
}

void SettingsWindow::SFXToggle() {
  if (!sfxSlider) return;
  GameData& data = SaveLoad::gameData();
  updating_ = true;
  if (isSFXOn) {
    if (sfxSlider->value() > 0) tempSFXLevel = sfxSlider->value();
    sfxSlider->SetValue(0, false);
    updating_ = false;
    data.playSFX = false;
    data.sfxLevel = 0;
    SaveLoad::Save();
    if (auto* audio = Audio()) audio->SFXLevel(0);
    isSFXOn = false;
  } else {
    sfxSlider->SetValue(tempSFXLevel, false);
    updating_ = false;
    data.playSFX = true;
    data.sfxLevel = tempSFXLevel / kSteps;
    SaveLoad::Save();
    if (auto* audio = Audio()) {
      // The level comes before the click, which would otherwise play while effects are still at
      // zero.
      audio->SFXLevel(data.sfxLevel);
      audio->PlaySFX(SFXType::Click);
    }
    isSFXOn = sfxSlider->value() > 0;
  }
  ShowToggles();
}

void SettingsWindow::OnLanguageValueChange() {
  if (!languageDropdown) return;
  const auto& codes = LanguageCodes();
  int entry = languageDropdown->value();
  // An entry outside the list, such as -1, falls back to Arabic; the comparison below ignores
  // case, so the lower-case spelling makes no difference there.
  std::string code = entry >= 0 && entry < static_cast<int>(codes.size()) ? codes[static_cast<size_t>(entry)] : "arabic";
  if (Lower(code) != Lower(LocalizationManager::GetLang())) ChangeLanguage(code);
}

void SettingsWindow::ChangeLanguage(const std::string& languageCode) {
  if (auto* m = LocalizationManager::instance()) m->ChangeLanguage(languageCode);
  if (auto* menu = MainMenu::instance()) {
    menu->UpdateWelcomeText();
    Hide();
    menu->ChangeWindow(menu->mainWindow);
  }
}

void SettingsWindow::DeleteDataFromServer() {
  // Captures nothing of this window, so it can run after the window is gone, and looks the menu up
  // when the answer arrives. The result only changes the log line; with a menu present the
  // sign-out and restart follow either way.
  auto finish = [](bool success) {
    MainMenu* menu = MainMenu::instance();
    if (menu) menu->SignOutConfirm();
    Debug::Log("DeleteData Success: " + std::string(success ? "True" : "False"));
    if (menu) {
      menu->ChangeWindow(menu->mainWindow);
      menu->DeleteRestart();
    }
  };
  Hide();
  UserAPIs* api = UserAPIs::instance();
  if (!api || SaveLoad::gameData().userID == 0) {
    finish(false);
    return;
  }
  api->DeleteData(finish);
}

// --- layout ----------------------------------------------------------------------------------

namespace {

using namespace ui;

void VolumeRow(Node* panel, const std::string& name, const std::string& sliderName, const std::string& icon,
               const std::string& key, float y) {
  Node* row = MakeRect(panel, name, {900, 130}, {0, y});
  Toggle* toggle = MakeToggle(row, "Toggle", "", {110, 110}, {-380, 0});
  toggle->isOn = true;
  MakeImage(row, "Icon", icon, {84, 84}, {-250, 0})->raycastTarget = false;
  Text* label = MakeKeyText(row, "Label", key, 40, {220, 80}, {-80, 0});
  label->bold = true;
  Slider* slider = MakeSlider(row, sliderName, {380, 60}, {250, 0});
  slider->minValue = 0;
  // Whole steps from 0 to kSteps, so dividing the value by kSteps in the listeners gives a level
  // from 0 to 1.
  slider->maxValue = SettingsWindow::kSteps;
  slider->wholeNumbers = true;
  FollowReadingDirection(toggle->node());
  FollowReadingDirection(row->Find("Icon"));
  FollowReadingDirection(label->node());
  FollowReadingDirection(slider->node());
  auto* mirror = slider->node()->GetComponent<LanguageMirror>();
  (void)mirror;
}

}  // namespace

Node* BuildSettingsWindow(Node* parent) {
  Node* w = parent->AddChild(NewWindowSurface("SettingsWindow", 0.45f, UiTweenType::Popup, true));
  Node* card = MakeWindowCard(w, "Panel", {1100, 760});
  Text* title = MakeKeyText(card, "Title", "settings", 56, {700, 90}, {0, 290});
  title->bold = true;
  Button* close = MakeButton(card, "Close", "", {96, 96}, {480, 290}, "button_orange");
  // The icon lies over the button and must not catch the press meant for it.
  MakeImage(close->node(), "Icon", "icon_close_round", {70, 70})->raycastTarget = false;
  FollowReadingDirection(close->node());
  Node* tabs = MakeRect(card, "Tabs", {800, 100}, {0, 175});
  MakeKeyButton(tabs, "Sound", "sound_panel", {360, 96}, {-190, 0}, "button_blue");
  MakeKeyButton(tabs, "Other", "other_panel", {360, 96}, {190, 0}, "button_cream");
  FollowReadingDirection(tabs->Find("Sound"));
  FollowReadingDirection(tabs->Find("Other"));

  Node* audio = MakeMenuWindow(card, "Audio");
  VolumeRow(audio, "Music", "MusicSlider", "icon_music", "music", 20);
  VolumeRow(audio, "SFX", "SFXSlider", "icon_sound", "sounds", -150);

  Node* others = MakeMenuWindow(card, "Others");
  Node* lang = MakeRect(others, "Language", {900, 130}, {0, 30});
  MakeImage(lang, "Icon", "icon_language", {96, 96}, {-380, 0})->raycastTarget = false;
  Text* langLabel = MakeKeyText(lang, "Label", "language", 40, {240, 80}, {-200, 0});
  langLabel->bold = true;
  // Entries in the order of LanguageCodes; a new language needs its place in both.
  MakeDropdown(lang, "Dropdown", {"العربية", "English"}, {420, 96}, {220, 0});
  for (const char* n : {"Icon", "Label", "Dropdown"}) FollowReadingDirection(lang->Find(n));
  Button* del = MakeMenuButton(others, "DeleteData", "delete_my_data", "icon_trash", {560, 110}, {0, -140},
                               "button_orange");
  // A child of the delete button, so the note disappears with it when Show hides the button.
  MakeKeyText(del->node(), "Note", "delete_data_text", 26, {820, 70}, {0, -95})->raycastTarget = false;

  // Added last because AfterAwake looks the finished children up by path.
  w->AddComponent<SettingsWindow>();
  return w;
}

}  // namespace coinpath
