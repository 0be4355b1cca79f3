// The avatar snapshot.
#include "avatar/PlayerAvatarCreator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "avatar/CustomizationHost.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Graphic.h"
#include "presentation/AudioManager.h"
#include "presentation/UITween_Element.h"
#include "service/SaveLoad.h"
#include "shell/FirebaseManager.h"

namespace coinpath {

// Takes the avatar picture as a routine spread over several frames, because the character may have
// to glide to the centre and hidden objects have to leave the screen before it is read.
// CreateAvatar stops a running snapshot and starts Snapshot, which prepares the scene, calls
// WritePicture, brings back what it hid for the capture, plays the flash if there is one and then
// reports to the menu or the intro. FinishedHiding later puts the character back at the position
// read in Awake or Start.
void PlayerAvatarCreator::Awake() {
  if (Node* flash = node()->FindOrNull("Flash")) flashImage = flash->GetComponent<ui::Image>();
  hasFlash = static_cast<bool>(flashImage);
  RememberCharacter();
}

// The window fills in its character after making this component, so the place is taken at the
// first frame when it was not known yet.
void PlayerAvatarCreator::Start() { RememberCharacter(); }

// Takes the position once only: Snapshot moves the character to the centre, so a later reading
// could replace the resting place with {0, 0}. While there is no character the flag stays false
// and the next call tries again.
void PlayerAvatarCreator::RememberCharacter() {
  if (remembered_) return;
  if (Node* character = characterObject.get()) {
    origCharPos = character->transform.rect.anchoredPosition;
    remembered_ = true;
  }
}

// Converts 600 layout units to screen pixels. 1920 × 1080 has the ratio 1.78, so the height
// decides and the side is 600; 2048 × 1536 has 1.33, so the width decides and the side is 640.
int PlayerAvatarCreator::SnapshotSide(int screenWidth, int screenHeight) {
  float longer = static_cast<float>(std::max(screenWidth, screenHeight));
  float shorter = static_cast<float>(std::max(1, std::min(screenWidth, screenHeight)));
  // The same rule that fits the 1920 × 1080 layout to the screen: by height on long screens.
  float factor = longer / shorter > 1.6f ? static_cast<float>(screenHeight) / 1080.0f
                                         : static_cast<float>(screenWidth) / 1920.0f;
  return static_cast<int>(std::lround(factor * 600.0f));
}

Image PlayerAvatarCreator::AvatarPicture(const Image& frame) {
  // A tall frame can give a side wider than itself: 900 × 2000 gives 1111, which is cut to 900 so
  // that the row copies stay inside the frame.
  int side = std::min({SnapshotSide(frame.width, frame.height), frame.width, frame.height});
  Image square;
  if (side <= 0) return square;
  square.width = square.height = side;
  square.rgba.resize(static_cast<size_t>(side) * side * 4);
  int x0 = (frame.width - side) / 2, y0 = (frame.height - side) / 2;
  for (int y = 0; y < side; ++y)
    std::memcpy(&square.rgba[static_cast<size_t>(y) * side * 4],
                &frame.rgba[(static_cast<size_t>(y0 + y) * frame.width + x0) * 4], static_cast<size_t>(side) * 4);
  return Images::ScaleBilinear(square, kPictureSize, kPictureSize);
}

void PlayerAvatarCreator::CreateAvatar() {
  FirebaseManager::LogEvent("Change_Avatar");
  int seat = currentSeat ? currentSeat() : 0;
  snapshot_.Stop();
  snapshot_ = StartRoutine(Snapshot(seat));
}

Routine PlayerAvatarCreator::Snapshot(int seat) {
  for (auto& hidden : objectsKeepHidden)
    if (Node* n = hidden.get()) n->SetActive(false);
  Node* character = characterObject.get();
  if (character) {
    for (auto* tween : character->GetComponentsInChildren<UITween_Element>(true)) tween->SetEnabled(false);
    RectTransform& rt = character->transform.rect;
    if (!hasFlash) {
      rt.anchoredPosition = {0, 0};
    } else {
      // With centred anchors {0, 0} means the middle of the parent, which is where the glide ends.
      rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
      rt.anchoredPosition = origCharPos;
      // Glide in from where it stood (left of the centre, or right of it in a right-to-left layout)
      // until it is within a unit of the centre.
      while (characterObject && std::fabs(character->transform.rect.anchoredPosition.x) > 1) {
        Vec2& p = character->transform.rect.anchoredPosition;
        // Each frame takes off the share deltaTime × speed: at speed 10 and 60 frames a second
        // that is one sixth, so x goes 300, 250, 208. The cap of 1 keeps a long frame from
        // carrying the character past the centre.
        p = p * (1 - std::min(1.0f, Time::deltaTime() * speed));
        co_await NextFrame();
      }
      if (characterObject) character->transform.rect.anchoredPosition = {0, 0};
    }
  }
  objectsToRestore.clear();
  for (auto& n : objectsToHide)
    if (Node* o = n.get(); o && o->ActiveSelf()) {
      // Only objects that were active are remembered, so those already hidden stay hidden after
      // the capture.
      objectsToRestore.push_back(o);
      o->SetActive(false);
    }
  // The capture reads the screen, so a frame has to pass for the changes above to show there.
  co_await NextFrame();
  WritePicture(seat);
  co_await NextFrame();
  for (auto& n : objectsToRestore)
    if (Node* o = n.get()) o->SetActive(true);
  objectsToRestore.clear();
  if (hasFlash) {
    PlaySFX(SFXType::SnapShot);
    co_await Flash();
  }
  Debug::Log("Finished creating avatar");
  if (auto* menu = MainMenuCustomization::instance()) {
    if (seat == 0) menu->RedrawCharacter();
    menu->FinishCustomization();
  } else if (auto* intro = IntroCustomization::instance()) {
    intro->FinishCustomization();
  }
}

Routine PlayerAvatarCreator::Flash() {
  // Up to half white in a quarter second, then gone.
  float t = 0;
  while (t < 0.5f) {
    if (ui::Image* flash = flashImage.get()) {
      flash->color = {1, 1, 1, t < 0.25f ? 2 * t : std::max(0.0f, 0.5f - 2 * t)};
      flash->node()->SetActive(true);
    }
    co_await NextFrame();
    t += Time::deltaTime();
  }
  if (ui::Image* flash = flashImage.get()) flash->color = {1, 1, 1, 0};
}

bool PlayerAvatarCreator::WritePicture(int seat) {
  if (seat < 0) {
    Debug::LogError("Avatar picture for seat " + std::to_string(seat) + " refused");
    return false;
  }
  Renderer* renderer = Renderer::Get();
  std::optional<Image> frame = renderer ? renderer->Capture() : std::nullopt;
  if (!frame || frame->Empty()) {
    Debug::LogError("Avatar picture not made: the screen could not be read");
    return false;
  }
  Image picture = AvatarPicture(*frame);
  std::string file = App::Current().DataPath().string() + SaveLoad::AvatarFile(seat);
  // Written beside the old picture and renamed over it, so a failed write keeps the old one.
  return Images::SavePng(file, picture);
}

// Snapshot does not show objectsKeepHidden again itself; they stay hidden until this call.
void PlayerAvatarCreator::FinishedHiding() {
  if (Node* character = characterObject.get()) character->transform.rect.anchoredPosition = origCharPos;
  for (auto& hidden : objectsKeepHidden)
    if (Node* n = hidden.get()) n->SetActive(true);
}

}  // namespace coinpath
