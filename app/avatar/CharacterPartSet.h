// One layer of a character (body, eyes or mouth): draws its picture as a screen element or as a
// board picture, tints the body with the seat's colour, and, when customisable, changes part on a
// sideways swipe with a short slide. The body, eyes and mouth pictures share one layout
// (CharacterSet.h), so any combination lines up.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/ui/EventSystem.h"

namespace coinpath {

class CustomizeTutorial;
namespace ui {
class Image;
class SpriteRenderer;
}  // namespace ui

class CharacterPartSet : public Component, public ui::PointerHandler {
 public:
  static constexpr float kSlideSeconds = 0.25f;

  // The picture (found on the node when it comes alive): a screen element or a board picture.
  ui::Image* image = nullptr;
  ui::SpriteRenderer* sr = nullptr;
  int bodyPartId = 0;  // CharacterPart: Body 0, Eyes 1, Mouth 2
  int partId = 0;
  int playerId = 0;
  int colorID = 0;
  bool customizable = false;
  bool swipeble = true;
  bool canChange = true;
  // Swipe distance that changes the part, in the parent's units for a screen element (reference
  // units) and in picture pixels for a board picture.
  float swipeRange = 200;
  int spriteArrayLength = 0;
  Vec2 origPosition;  // the resting position (taken when the part comes alive)
  Vec2 touchBegan;    // where the drag began, in the parent's units
  Weak<CustomizeTutorial> tutorial;

  // Draws the seat's saved part once the save record is loaded and the catalogue exists; a new
  // call replaces a waiting one.
  void StartInitialize(int id, std::string _name);
  Routine Initialize(int id, std::string _name);
  // Draws the seat's saved part at once.
  void QuickInitialize(int id);
  void SetupPart(int _partId, int _colorID);
  // A random part (the body also a random colour), sliding in; ignored while a slide runs.
  void RandomizePart();
  // Shows a given part, sliding in from the right.
  void ChangePart(int partIndex);
  void ChangeColor(int _colorID);
  void ResetColor();
  // Stores the part (and the body's colour) into the seat record and saves it.
  void SavePart();
  // Stops the waiting draw and a running slide, leaving the part at rest.
  void StopChanges();

  // The slides: the next (+1) or previous (−1) part, or a given part from the right.
  Routine SwipePart(int dir);
  Routine SetPart(int partIndex);

  float Offset() const { return offset_; }
  float Opacity() const { return alpha_; }
  bool IsDragging() const { return dragging_; }

  bool HandlesDrag() const override { return customizable && swipeble; }
  void OnBeginDrag(ui::PointerEventData& e) override;
  void OnDrag(ui::PointerEventData& e) override;
  void OnEndDrag(ui::PointerEventData& e) override;

 protected:
  void Awake() override;

 private:
  bool SwipeAllowed() const { return customizable && canChange && swipeble; }
  Routine Slide(int newPart, int dir);
  void StartSlide(Routine slide);
  void SetOffset(float offset);
  void Apply(float alpha);
  Vec2 ParentLocal(Vec2 screen) const;
  float AnchorX() const;
  float FadeFor(float offset) const;

  RoutineHandle init_, slide_;
  bool dragging_ = false;
  float offset_ = 0;
  float alpha_ = 1;
};

}  // namespace coinpath
