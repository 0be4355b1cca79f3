// Small menu windows and buttons.
#include "shell/MenuWindows.h"

#include "events/WindowLayout.h"
#include "localisation/LocalizedWidgets.h"
#include "platform/Node.h"
#include "platform/ui/Build.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "shell/LanguageMirror.h"

namespace coinpath {

// Builds the menu's small windows and buttons and runs the question window. MakeConfirmWindow
// creates the children before it adds ConfirmWindow, whose AfterAwake finds OK and Cancel by path,
// so the names on both sides must agree. Ask then fills in the texts, stores the callback and
// shows the window; OK leads to Confirm, while Cancel hides the window without running the
// callback.
void ConfirmWindow::AfterAwake() {
  if (Node* ok = node()->FindOrNull("Panel/OK"))
    ok->GetComponent<ui::Button>()->onClick.AddListener([this] { Confirm(); });
  if (Node* cancel = node()->FindOrNull("Panel/Cancel"))
    cancel->GetComponent<ui::Button>()->onClick.AddListener([this] {
      PlaySFX(SFXType::ClickBack);
      Hide();
    });
}

ui::Text* ConfirmWindow::Title() const {
  Node* n = node()->FindOrNull("Panel/Title");
  return n ? n->GetComponent<ui::Text>() : nullptr;
}
ui::Text* ConfirmWindow::Body() const {
  Node* n = node()->FindOrNull("Panel/Text");
  return n ? n->GetComponent<ui::Text>() : nullptr;
}

void ConfirmWindow::Ask(const std::string& titleKey, const std::string& textKey, std::function<void()> onOk) {
  auto fill = [](ui::Text* t, const std::string& key) {
    if (!t) return;
    // The key is stored in the widget as well as the translated text, so that a later refresh by
    // the widget uses this question and not the previous one.
    if (auto* lt = t->GetComponent<LocalizedText>()) lt->key = key;
    t->text = Tr(key);
  };
  fill(Title(), titleKey);
  fill(Body(), textKey);
  // Replaces the callback of the previous question. An empty one turns the window into a plain
  // message whose OK just closes it.
  onOk_ = std::move(onOk);
  Show();
}

void ConfirmWindow::Confirm() {
  // Runs a local copy, because the callback may call Ask on this same window and replace onOk_
  // while it is running. When there is a callback the window is not hidden here, so closing it is
  // up to the callback.
  auto ok = onOk_;
  if (ok) ok();
  else Hide();
}

Node* MakeMenuWindow(Node* parent, const std::string& name) {
  Node* w = parent->AddChild(NewWindowSurface(name, 0, UiTweenType::Popup, false));
  w->AddComponent<MenuWindow>();
  return w;
}

Node* MakeConfirmWindow(Node* parent, const std::string& name) {
  Node* w = parent->AddChild(NewWindowSurface(name, 0.45f, UiTweenType::Popup, true));
  Node* card = MakeWindowCard(w, "Panel", {900, 560});
  // The "ok" keys of the title and the text are only placeholders until Ask sets the real ones.
  ui::Text* title = MakeKeyText(card, "Title", "ok", 52, {800, 90}, {0, 170});
  title->bold = true;
  MakeKeyText(card, "Text", "ok", 40, {780, 160}, {0, 30});
  MakeKeyButton(card, "OK", "ok", {320, 110}, {-180, -170}, "button_green");
  MakeKeyButton(card, "Cancel", "cancel", {320, 110}, {180, -170}, "button_cream");
  FollowReadingDirection(card->Find("OK"));
  FollowReadingDirection(card->Find("Cancel"));
  w->AddComponent<ConfirmWindow>();
  return w;
}

ui::Button* MakeIconButton(Node* parent, const std::string& name, const std::string& icon, float size, Vec2 position,
                           const std::string& labelKey, const std::string& sprite) {
  ui::Button* b = ui::MakeButton(parent, name, "", {size, size}, position, sprite);
  ui::MakeImage(b->node(), "Icon", icon, {size * 0.62f, size * 0.62f}, {0, size * 0.03f})->raycastTarget = false;
  if (!labelKey.empty()) {
    // The label hangs below the button: for size 120 its centre is at -90, 30 under the bottom
    // edge, and it may be 264 wide.
    ui::Text* label = MakeKeyText(b->node(), "Label", labelKey, 30, {size * 2.2f, 50}, {0, -size * 0.5f - 30});
    label->bold = true;
    label->raycastTarget = false;
  }
  return b;
}

ui::Button* MakeMenuButton(Node* parent, const std::string& name, const std::string& key, const std::string& icon,
                           Vec2 size, Vec2 position, const std::string& sprite) {
  ui::Button* b = MakeKeyButton(parent, name, key, size, position, sprite);
  // Sizes follow the button's height. For 700 by 136 the icon is about 84 wide and centred near
  // -266, so it ends near -224.
  Node* holder = ui::MakeRect(b->node(), "IconHolder", {size.y, size.y}, {-size.x / 2 + size.y * 0.62f, 4});
  ui::MakeImage(holder, "Icon", icon, {size.y * 0.62f, size.y * 0.62f})->raycastTarget = false;
  FollowReadingDirection(holder);
  if (Node* t = b->node()->FindOrNull("Text")) {
    // Shifts and narrows the caption to clear the icon: in the same example it is centred at 47.6
    // and 496 wide, so it begins near -200. Holder and caption are mirrored separately and swap
    // sides together.
    t->transform.rect.anchoredPosition.x = size.y * 0.35f;
    t->transform.rect.sizeDelta.x = size.x - size.y * 1.5f;
    FollowReadingDirection(t);
  }
  return b;
}

// A null line is accepted, so callers need not check whether their window has an error text.
void ShowError(ui::Text* line, const std::string& key) {
  if (!line) return;
  line->text = Tr(key);
  line->node()->SetActive(true);
}

// Clears the text as well as hiding the node, so an old message cannot reappear if the node is
// activated by other means.
void HideError(ui::Text* line) {
  if (!line) return;
  line->text.clear();
  line->node()->SetActive(false);
}

}  // namespace coinpath
