// A text field: a touch focuses it, typing (and the platform's composition of a word, shown until
// it is committed) adds text, backspace removes the last character, return submits. A password
// field shows dots; number and e-mail fields refuse characters they cannot hold.
#pragma once

#include <string>

#include "platform/ui/Selectable.h"

namespace coinpath::ui {

class Text;

class InputField : public Selectable, public KeyboardHandler {
 public:
  enum class ContentType { Standard, Password, IntegerNumber, DecimalNumber, EmailAddress, Alphanumeric };
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // code points; 0: no limit
  Text* textComponent = nullptr;
  Node* placeholder = nullptr;  // shown while the text is empty
  Node* caret = nullptr;        // shown while focused
  Event<const std::string&> onValueChanged, onEndEdit, onSubmit;

  const std::string& text() const { return text_; }
  void SetText(std::string value, bool notify = true);
  bool isFocused() const;
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData&) override { ActivateInputField(); }
  void OnTextInput(const std::string& utf8) override;
  void OnTextEditing(const std::string& composition) override;
  void OnKeyDown(int key) override;
  void OnFocusLost() override;

 protected:
  void OnEnable() override { Refresh(); }
  void Update() override;

 private:
  bool Accepts(char32_t c, const std::u32string& current) const;
  void Refresh();
  std::string text_;
  std::string composition_;
  float blink_ = 0;
};

}  // namespace coinpath::ui
