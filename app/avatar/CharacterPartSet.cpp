// One character layer: drawing, colour, swipes and slides, storing.
#include "avatar/CharacterPartSet.h"

#include <algorithm>
#include <cmath>

#include "avatar/BodyPartsContainer.h"
#include "avatar/CustomizeTutorial.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/ui/Board.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Graphic.h"
#include "presentation/AudioManager.h"
#include "service/SaveLoad.h"

namespace coinpath {

// Draws one character layer and moves it sideways for drags and slides. A saved or chosen part
// number goes through SetupPart, which fetches the picture and calls Apply for colour and opacity;
// SetOffset handles position separately. Part changes by swipe, grid or random choice all run the
// Slide routine through StartSlide, and canChange stays false while it moves, which blocks swipes
// and random changes. The same code serves a screen element (image) and a board picture (sr), and
// Awake records the resting position that every offset is measured from.
void CharacterPartSet::Awake() {
  if (!image) image = GetComponent<ui::Image>();
  if (!sr) sr = GetComponent<ui::SpriteRenderer>();
  origPosition = image ? node()->transform.rect.anchoredPosition : node()->transform.LocalPosition().xy();
}

void CharacterPartSet::StartInitialize(int id, std::string _name) {
  init_.Stop();
  init_ = StartRoutine(Initialize(id, std::move(_name)));
}

Routine CharacterPartSet::Initialize(int id, std::string _name) {
  playerId = id;
  // Waiting for both matters: the part numbers come from the record, and the picture for them from
  // the catalogue.
  co_await Until([] { return SaveLoad::loaded() && BodyPartsContainer::instance() != nullptr; });
  const Player* record = SaveLoad::GetPlayer(id);
  if (!record) {
    Debug::LogWarning("Character " + _name + ": seat " + std::to_string(id) + " has no record");
    co_return;
  }
  SetupPart(record->partsIds[static_cast<size_t>(std::clamp(bodyPartId, 0, 9))], record->characterColorId);
}

void CharacterPartSet::QuickInitialize(int id) {
  playerId = id;
  if (const Player* record = SaveLoad::GetPlayer(id))
    SetupPart(record->partsIds[static_cast<size_t>(std::clamp(bodyPartId, 0, 9))], record->characterColorId);
}

void CharacterPartSet::SetupPart(int _partId, int _colorID) {
  partId = _partId;
  colorID = _colorID;
  BodyPartsContainer* catalogue = BodyPartsContainer::Ensure();
  spriteArrayLength = catalogue->GetSpriteArrayLength(bodyPartId);
  Sprite picture = catalogue->GetSprite(bodyPartId, partId);
  if (image) image->sprite = picture;
  if (sr) sr->sprite = picture;
  // Apply comes after the picture is assigned, because it switches drawing on or off by whether
  // there is a picture.
  Apply(alpha_);
}

void CharacterPartSet::Apply(float alpha) {
  // The opacity is kept so that a change of picture or colour alone, as in SetupPart and
  // ChangeColor, can draw again without altering the fade.
  alpha_ = alpha;
  // Only the body takes the seat's colour; eyes and mouth keep their own.
  Color c = bodyPartId == 0 ? BodyPartsContainer::ColorOf(colorID) : Color{1, 1, 1, 1};
  c.a = alpha;
  // A part without a picture (a damaged record) is not drawn at all, rather than as a plain block.
  if (image) {
    image->color = c;
    image->SetEnabled(static_cast<bool>(image->sprite));
  }
  if (sr) {
    sr->color = c;
    sr->SetEnabled(static_cast<bool>(sr->sprite));
  }
}

void CharacterPartSet::SetOffset(float offset) {
  offset_ = offset;
  // A screen element moves in its parent's units. A board picture's offset is in picture pixels
  // and is divided by pixelsPerUnit: at 128 pixels per unit, an offset of 64 moves it 0.5. The
  // lower bound of 1 rules out a division by zero.
  if (image) node()->transform.rect.anchoredPosition = {origPosition.x + offset, origPosition.y};
  else if (sr) node()->transform.SetLocalPosition(node()->transform.LocalPosition().WithX(origPosition.x + offset / std::max(1.0f, sr->pixelsPerUnit)));
}

float CharacterPartSet::FadeFor(float offset) const {
  // Opacity falls evenly with distance: with a range of 200, an offset of 50 gives 0.75 and 200
  // gives 0. Beyond the range the result is negative (300 gives -0.5), so OnDrag clamps it. A
  // range of zero or less means no fade.
  return swipeRange > 0 ? (swipeRange - std::fabs(offset)) / swipeRange : 1.0f;
}

void CharacterPartSet::RandomizePart() {
  if (!canChange) return;
  if (bodyPartId == 0) {
    // The new colour shows at once on the old picture; the slide started below then carries it
    // over, since Slide passes colorID to SetupPart.
    colorID = Random::Range(0, 4);
    Apply(alpha_);
  }
  int count = BodyPartsContainer::Ensure()->GetSpriteArrayLength(bodyPartId);
  StartSlide(SetPart(Random::Range(0, count)));
}

void CharacterPartSet::ChangePart(int partIndex) { StartSlide(SetPart(partIndex)); }

void CharacterPartSet::ChangeColor(int _colorID) {
  PlaySFX(SFXType::ClickExtra);
  if (CustomizeTutorial* t = tutorial.get()) {
    t->ShowColorTutorial(false);
    t->ShowSwipeTutorial(true);
  }
  colorID = _colorID;
  Apply(alpha_);
}

void CharacterPartSet::ResetColor() {
  if (const Player* record = SaveLoad::GetPlayer(playerId)) {
    colorID = record->characterColorId;
    Apply(alpha_);
  }
}

void CharacterPartSet::SavePart() {
  Player* record = SaveLoad::GetPlayer(playerId);
  if (!record) return;
  // Only the body writes the colour. Eyes and mouth hold a colorID too, but ChangeColor on the
  // body does not update theirs, so storing it could undo the user's choice.
  if (bodyPartId == 0) record->characterColorId = colorID;
  if (bodyPartId >= 0 && bodyPartId < static_cast<int>(record->partsIds.size()))
    record->partsIds[static_cast<size_t>(bodyPartId)] = partId;
  SaveLoad::Save();
}

void CharacterPartSet::StopChanges() {
  init_.Stop();
  slide_.Stop();
  dragging_ = false;
  // A slide stopped midway never reaches its own last line, so canChange has to be set back here,
  // or swipes and random changes would stay blocked.
  canChange = true;
  SetOffset(0);
  Apply(1);
}

void CharacterPartSet::StartSlide(Routine slide) {
  // Stopping the old slide first keeps two from moving the part at once. The canChange it leaves
  // false is set back when the new slide ends.
  slide_.Stop();
  slide_ = StartRoutine(std::move(slide));
}

// Both hand back the slide itself, so stopping what they return stops the slide.
Routine CharacterPartSet::SwipePart(int dir) {
  int count = BodyPartsContainer::Ensure()->GetSpriteArrayLength(bodyPartId);
  // Wraps at both ends. With 5 pictures, part 4 and dir 1 give 0, and part 0 and dir -1 give (-1 +
  // 5) % 5 = 4; adding count is needed because % keeps the minus sign. Without pictures the part
  // stays, which also avoids a modulo by zero.
  int next = count > 0 ? ((partId + dir) % count + count) % count : partId;
  return Slide(next, dir);
}

Routine CharacterPartSet::SetPart(int partIndex) { return Slide(partIndex, 1); }

Routine CharacterPartSet::Slide(int newPart, int dir) {
  canChange = false;
  SetupPart(newPart, colorID);
  // The sign of dir picks the side: 1 starts at +swipeRange and moves left to rest, -1 starts at
  // -swipeRange and moves right. Either way the part starts at opacity 0.
  const float start = swipeRange * static_cast<float>(dir);
  SetOffset(start);
  Apply(FadeFor(start));
  PlaySFX(SFXType::ChangePart);
  float elapsed = 0;
  // Each frame the part covers min(1, 4 t) of the way from where it came in: a quarter second.
  while (true) {
    co_await NextFrame();
    elapsed += Time::deltaTime();
    // With a start of 200, 0.1 s gives 200 * (1 - 0.4) = 120 and an opacity of 0.4. The cap at 1
    // makes a long frame land on 0 instead of passing it.
    float offset = start * (1 - std::min(1.0f, elapsed / kSlideSeconds));
    SetOffset(offset);
    Apply(FadeFor(offset));
    if (dir >= 0 ? offset <= 0 : offset >= 0) break;
  }
  SetOffset(0);
  Apply(1);
  canChange = true;
}

Vec2 CharacterPartSet::ParentLocal(Vec2 screen) const {
  if (Node* parent = node()->Parent())
    if (auto local = ui::ScreenToLocal(parent, screen)) return *local;
  return screen;
}

float CharacterPartSet::AnchorX() const {
  Node* parent = node()->Parent();
  auto g = parent ? ui::ComputeGeometry(parent) : std::nullopt;
  if (!g) return 0;
  const RectTransform& rt = node()->transform.rect;
  float ax0 = g->rect.x + rt.anchorMin.x * g->rect.w, ax1 = g->rect.x + rt.anchorMax.x * g->rect.w;
  // The point that anchoredPosition.x is measured from, in the parent's units. For a parent rect
  // from -400 to 400 with both anchors at 0.25 this is -200, so a finger at 100 needs an
  // anchoredPosition of 300. The pivot matters only when the two anchors differ.
  return ax0 + (ax1 - ax0) * rt.pivot.x;
}

void CharacterPartSet::OnBeginDrag(ui::PointerEventData& e) {
  if (!SwipeAllowed()) return;
  dragging_ = true;
  if (CustomizeTutorial* t = tutorial.get()) t->ShowSwipeTutorial(false);
  // Measured from the press, not from where the drag was noticed, so the first bit of movement
  // counts towards the swipe.
  touchBegan = ParentLocal(e.pressPosition);
}

void CharacterPartSet::OnDrag(ui::PointerEventData& e) {
  if (!dragging_ || !SwipeAllowed()) return;
  // The part's centre follows the finger sideways and keeps its height.
  float x = image ? ParentLocal(e.position).x - AnchorX() : origPosition.x;
  float offset = x - origPosition.x;
  SetOffset(offset);
  // The floor of 0.1 keeps the part faintly visible however far it is dragged.
  Apply(std::clamp(FadeFor(offset), 0.1f, 1.0f));
}

void CharacterPartSet::OnEndDrag(ui::PointerEventData& e) {
  if (!dragging_) return;
  // Cleared before the check below, so a release during a slide still ends the drag and leaves the
  // position to that slide.
  dragging_ = false;
  if (!SwipeAllowed()) return;
  // The finger's travel decides, not the part's offset, which also includes how far from the
  // part's centre the press was. With a range of 200, a press at -30 released at -240 moved -210
  // and brings in the next part; exactly 200 either way returns to rest.
  float moved = ParentLocal(e.position).x - touchBegan.x;
  if (moved < -swipeRange) {
    StartSlide(SwipePart(1));
  } else if (moved > swipeRange) {
    StartSlide(SwipePart(-1));
  } else {
    SetOffset(0);
    Apply(1);
  }
}

}  // namespace coinpath
