// A slider: touching or dragging along it sets the value; the fill and the handle follow.
#pragma once

#include "platform/ui/Selectable.h"

namespace coinpath::ui {

class Slider : public Selectable {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  bool rightToLeft = false;    // the value grows towards the left (right-to-left layouts)
  Node* fillRect = nullptr;    // stretched from the start to the value
  Node* handleRect = nullptr;  // placed at the value
  Event<float> onValueChanged;

  float value() const { return value_; }
  float normalizedValue() const;
  void SetValue(float v, bool notify = true);

  void OnPointerDown(PointerEventData& e) override;
  bool HandlesDrag() const override { return true; }
  void OnDrag(PointerEventData& e) override;

 protected:
  void OnEnable() override { UpdateVisuals(); }

 private:
  void SetFromScreen(Vec2 p);
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace coinpath::ui
