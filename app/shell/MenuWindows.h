// Small windows of the menus: a plain window that switches on and off (the main window, its
// button panels, full-screen steps), a question with OK and Cancel (children "Panel/Title",
// "Panel/Text", "Panel/OK", "Panel/Cancel") and a message with OK. Built from the window kit of
// events/WindowLayout.h.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "events/Window.h"
#include "platform/Node.h"

namespace coinpath {

class Node;
namespace ui {
class Button;
class Text;
}  // namespace ui

class MenuWindow : public Window {};

class ConfirmWindow : public Window {
 public:
  // Fills the title and text from keys and what OK does, then shows the window.
  void Ask(const std::string& titleKey, const std::string& textKey, std::function<void()> onOk);
  void Confirm();
  ui::Text* Title() const;
  ui::Text* Body() const;

 protected:
  void AfterAwake() override;

 private:
  std::function<void()> onOk_;
};

// A full-screen window without a veil or animation.
Node* MakeMenuWindow(Node* parent, const std::string& name);
// A question window ("Panel/Title", "Panel/Text", "Panel/OK", "Panel/Cancel").
Node* MakeConfirmWindow(Node* parent, const std::string& name);
// A round button with an icon and, when `labelKey` is given, a label under it ("Label").
ui::Button* MakeIconButton(Node* parent, const std::string& name, const std::string& icon, float size, Vec2 position,
                           const std::string& labelKey = "", const std::string& sprite = "button_round");
// A wide button with an icon at its reading-side end and a localised label.
ui::Button* MakeMenuButton(Node* parent, const std::string& name, const std::string& key, const std::string& icon,
                           Vec2 size, Vec2 position, const std::string& sprite);
// A text with nothing but spaces and tabs.
inline bool Blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }
// An error line under a field: hidden while empty.
void ShowError(ui::Text* line, const std::string& key);
void HideError(ui::Text* line);

}  // namespace coinpath
