// The "BoardPreview" screen: the board world over a Family match of the four saved seats, with no
// interface on top, for looking at the board and for its pictures (scripts/board-shots). The
// setting "preview.view" picks the moment shown:
//   rest    the whole board, the seats spread over it, seat 0 standing (the default)
//   player  the view close on seat 0 at the start of its turn
//   walk    seat 0 walking three squares
//   stop    seat 0 stopped early by a compulsory stop, with the stop sign
//   start   every seat on the start square, as a match begins
#include <string>

#include "match/BoardWorld.h"
#include "match/GameCamera.h"
#include "match/GameManager.h"
#include "match/MatchSpine.h"
#include "match/PlayerMover.h"
#include "match/PlayerScript.h"
#include "platform/App.h"
#include "platform/Node.h"
#include "platform/Settings.h"
#include "platform/Templates.h"
#include "service/SaveLoad.h"

namespace coinpath {

namespace {

class BoardPreviewDirector : public Component {
 public:
  MatchSpine spine;
  std::string view;

 protected:
  void Start() override { StartRoutine(Direct()); }
  void OnDestroy() override { SaveLoad::screenSeats().reset(); }

 private:
  void Place(int seat, int cell) {
    if (PlayerScript* s = spine.seats[static_cast<size_t>(seat)]; s && s->Mover()) s->Mover()->TeleportToCell(cell);
  }

  Routine Direct() {
    co_await NextFrame();
    PlayerScript* first = spine.seats[0];
    if (!first) co_return;
    if (view == "start") co_return;
    if (view == "stop") {
      Place(0, 16);
    } else {
      Place(0, view == "rest" ? 12 : 3);
    }
    Place(1, 5);
    Place(2, 5);
    Place(3, 23);
    if (view == "rest") {
      first->MyTurn(true);
      co_return;
    }
    spine.manager->FinishedPurchasePlan();
    co_await Wait(1.2);
    if (view == "walk" || view == "stop") spine.manager->MovePlayer(3, true);
  }
};

void BuildBoardPreview(Node* root) {
  if (!SaveLoad::loaded()) SaveLoad::Load();
  SaveLoad::currPlayMode() = PlayMode::Family;
  SaveLoad::screenSeats() = {true, true, true, true};
  MatchSpine spine = BuildMatchSpine(root);
  BuildBoardWorld(spine);
  spine.camera->SetCanMove(true);  // no settings window here: the board can be dragged at once
  auto* director = root->AddChild("Preview")->AddComponent<BoardPreviewDirector>();
  director->spine = spine;
  director->view = App::Current().GetSettings().Get("preview.view", "rest");
}

const ScreenRegistration kBoardPreview("BoardPreview", BuildBoardPreview);

}  // namespace
}  // namespace coinpath
