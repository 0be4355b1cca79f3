// The settings window: music and effects volumes on sliders of six steps (0 to 5) with an on/off
// switch each, the interface language (switched at once, right to left for Arabic), and, for a
// signed-in user on the main menu, deleting the account's data. Everything is stored at once.
// Children: "Panel/Tabs/Sound|Other", "Panel/Audio" with "Music/MusicSlider", "Music/Toggle",
// "SFX/SFXSlider", "SFX/Toggle", "Panel/Others" with "Language/Dropdown" and "DeleteData",
// "Panel/Close".
#pragma once

#include <string>
#include <vector>

#include "events/Window.h"

namespace coinpath {

namespace ui {
class Dropdown;
class Slider;
class Toggle;
}  // namespace ui

class SettingsWindow : public Window {
 public:
  static constexpr int kSteps = 5;
  // The language codes of the list's entries, in order: the languages the game has tables for.
  static const std::vector<std::string>& LanguageCodes();

  void Show() override;
  void Hide() override;
  void MusicLevelChanged();
  void MusicToggle();
  void SFXLevelChanged();
  void SFXToggle();
  void OnLanguageValueChange();
  void ChangeLanguage(const std::string& languageCode);
  void DeleteDataFromServer();
  void ChangePanel(Window* panel);

  Window* audioWindow = nullptr;
  Window* othersWindow = nullptr;
  ui::Dropdown* languageDropdown = nullptr;
  Node* deleteButtonGO = nullptr;
  Window* currWindow = nullptr;
  Window* previousWindow = nullptr;
  ui::Slider* musicSlider = nullptr;
  ui::Slider* sfxSlider = nullptr;
  ui::Toggle* musicToggle = nullptr;
  ui::Toggle* sfxToggle = nullptr;
  bool isMusicOn = true;
  bool isSFXOn = true;
  float tempMusicLevel = 4;
  float tempSFXLevel = 4;

 protected:
  void AfterAwake() override;

 private:
  void ShowToggles();
  void ExtraClick();
  bool updating_ = false;
};

Node* BuildSettingsWindow(Node* parent);

}  // namespace coinpath
