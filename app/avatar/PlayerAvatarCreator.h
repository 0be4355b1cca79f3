// Turns the character on screen into a seat's avatar picture: hides what should not be in the
// picture, centres the character, reads the square at the centre of the screen, writes it as a
// 512 × 512 PNG to "/PlayerAvatar" + seat + ".png" in the data folder, shows everything again
// with a camera flash, then tells the menu (or the intro) that the customisation is done.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace coinpath {

class Node;
namespace ui {
class Image;
}

class PlayerAvatarCreator : public Component {
 public:
  static constexpr int kPictureSize = 512;

  // Starts the snapshot for the seat the customisation window shows.
  void CreateAvatar();
  // Puts the character back where it stood when the window was made and shows the objects kept
  // hidden during the snapshot again.
  void FinishedHiding();
  bool IsRunning() const { return !snapshot_.IsDone(); }

  std::vector<Weak<Node>> objectsToHide;
  std::vector<Weak<Node>> objectsKeepHidden;
  Weak<Node> characterObject;
  float speed = 10;
  std::vector<Weak<Node>> objectsToRestore;
  Vec2 origCharPos;
  bool hasFlash = false;
  Weak<ui::Image> flashImage;  // the white "Flash" child, when there is one
  // The seat being customised (the window sets it); seat 0 when unset.
  std::function<int()> currentSeat;

  // Side in screen pixels of the square the picture is read from on a screen of that size.
  static int SnapshotSide(int screenWidth, int screenHeight);
  // The centre square of a frame, scaled to 512 × 512.
  static Image AvatarPicture(const Image& frame);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void RememberCharacter();
  Routine Snapshot(int seat);
  Routine Flash();
  bool WritePicture(int seat);

  RoutineHandle snapshot_;
  bool remembered_ = false;
};

}  // namespace coinpath
