// A drop-down list: pressing it opens a list of its options over everything on its canvas (with
// a catcher behind that closes it); choosing an option sets the value and closes the list.
#pragma once

#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/ui/Selectable.h"

namespace coinpath::ui {

class Text;

class Dropdown : public Selectable {
 public:
  struct Option {
    std::string text;
    Sprite image;
  };
  std::vector<Option> options;
  Text* captionText = nullptr;
  float itemHeight = 70;
  Event<int> onValueChanged;

  int value() const { return value_; }
  void SetValue(int v, bool notify = true);
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return list_.get() != nullptr; }
  // The open list's node ("Dropdown List", with one "Item i" button per option), or null.
  Node* List() const { return list_.get(); }
  // What choosing an option in the open list does (bots, tests).
  bool Choose(int index);
  bool Press();

  void OnPointerClick(PointerEventData&) override { Press(); }

 protected:
  void OnEnable() override { RefreshShownValue(); }
  void OnDisable() override { Hide(); }

 private:
  int value_ = 0;
  Weak<Node> list_, blocker_;
};

}  // namespace coinpath::ui
