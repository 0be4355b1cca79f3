// Typing into a field.
#include "platform/ui/InputField.h"

#include "platform/Clock.h"
#include "platform/Node.h"
#include "platform/Utf.h"
#include "platform/ui/Text.h"

namespace coinpath::ui {

// Edits a field's text from typed characters and keys, and shows the result in a child text. The
// event system holds the focus; the field asks for it or gives it up and compares itself with the
// holder, and without a current App it counts as unfocused. Input changes text_ or composition_,
// and Refresh must follow for the change to show. Each edit decodes the text to UTF-32, so limits
// and deletion count code points rather than bytes.
bool InputField::isFocused() const { return App::CurrentOrNull() && EventSystem::Get().Focused() == this; }

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  EventSystem::Get().SetFocus(this);
  blink_ = 0;
  Refresh();
}

void InputField::DeactivateInputField() {
  // The check keeps a field from taking the focus away from another one.
  if (isFocused()) EventSystem::Get().SetFocus(nullptr);
}

void InputField::OnFocusLost() {
  // An unfinished composition is dropped, so onEndEdit reports committed text only.
  composition_.clear();
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::SetText(std::string value, bool notify) {
  // Keep only what the field could have been typed with.
  std::u32string kept;
  // Each character is judged against those kept so far: "1-2" in an IntegerNumber field becomes
  // "12", as the minus is no longer first. The comparison below uses this filtered text, so a
  // refused character alone raises no event.
  for (char32_t c : Utf::ToUtf32(value))
    if (Accepts(c, kept)) kept += c;
  std::string next = Utf::FromUtf32(kept);
  bool changed = next != text_;
  text_ = std::move(next);
  Refresh();
  if (changed && notify) onValueChanged.Invoke(text_);
}

bool InputField::Accepts(char32_t c, const std::u32string& current) const {
  if (c < 0x20 || c == 0x7F) return false;
  if (characterLimit > 0 && static_cast<int>(current.size()) >= characterLimit) return false;
  // Arabic-Indic digits count as digits too.
  bool digit = (c >= U'0' && c <= U'9') || (c >= 0x0660 && c <= 0x0669);
  switch (contentType) {
    case ContentType::IntegerNumber: return digit || (c == U'-' && current.empty());
    case ContentType::DecimalNumber:
      // A lone "-" or "." passes, since it may be the start of a number; readers of the text must
      // expect it.
      return digit || (c == U'-' && current.empty()) || (c == U'.' && current.find(U'.') == std::u32string::npos);
    case ContentType::EmailAddress: return c != U' ' && c < 0x80;
    case ContentType::Alphanumeric:
      return digit || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0x0621 && c <= 0x064A);
    default: return true;
  }
}

void InputField::OnTextInput(const std::string& utf8) {
  composition_.clear();
  std::u32string cur = Utf::ToUtf32(text_);
  bool changed = false;
  for (char32_t c : Utf::ToUtf32(utf8))
    if (Accepts(c, cur)) {
      cur += c;
      changed = true;
    }
  if (changed) {
    text_ = Utf::FromUtf32(cur);
    onValueChanged.Invoke(text_);
  }
  // Runs after the listeners, so a text they set in onValueChanged is the one shown.
  Refresh();
}

void InputField::OnTextEditing(const std::string& composition) {
  composition_ = composition;
  Refresh();
}

void InputField::OnKeyDown(int key) {
  if (key == Keys::Backspace) {
    if (!composition_.empty()) return;  // the platform edits its own composition
    std::u32string cur = Utf::ToUtf32(text_);
    if (cur.empty()) return;
    // Removes one code point, so a letter with a separate combining mark takes two presses.
    cur.pop_back();
    text_ = Utf::FromUtf32(cur);
    onValueChanged.Invoke(text_);
    Refresh();
  } else if (key == Keys::Return || key == Keys::KeypadEnter) {
    // A copy, so a listener that changes the field does not alter the string the event is still
    // passing on.
    std::string submitted = text_;
    onSubmit.Invoke(submitted);
    DeactivateInputField();
  } else if (key == Keys::Escape) {
    DeactivateInputField();
  }
}

void InputField::Update() {
  if (!caret) return;
  bool focused = isFocused();
  blink_ += Time::unscaledDeltaTime();
  // Half a second on, half off: 0.7 gives 1, hidden; 1.2 gives 2, shown.
  bool show = focused && static_cast<int>(blink_ / 0.5f) % 2 == 0;
  if (caret->ActiveSelf() != show) caret->SetActive(show);
}

void InputField::Refresh() {
  if (placeholder) placeholder->SetActive(text_.empty() && composition_.empty());
  if (!textComponent) return;
  if (contentType == ContentType::Password) {
    std::string dots;
    // One dot per code point; a composition is not shown in a password field.
    for (size_t i = 0, n = Utf::ToUtf32(text_).size(); i < n; ++i) dots += "\u2022";
    textComponent->text = dots;
  } else {
    textComponent->text = text_ + composition_;
  }
  // Typed markup must appear as typed.
  textComponent->richText = false;
}

}  // namespace coinpath::ui
