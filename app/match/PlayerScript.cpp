// Seat set-up, the turn display and hold money.
#include "match/PlayerScript.h"

#include "avatar/CharacterSet.h"
#include "bots/BotScript.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerInventory.h"
#include "match/PlayerMover.h"
#include "match/PlayerScore.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/ui/Graphic.h"
#include "presentation/AudioManager.h"
#include "service/LogAPIs.h"
#include "service/SaveLoad.h"

namespace coinpath {

// Sets up a seat, turns its display between avatar and pin as turns come and go, and runs the hold
// money reward. Awake switches off seats that take no part and links the seat's components; Start
// then adds the bot and the name. MyTurn starts Flip, which sets isMyTurn when the turning ends
// and, after a turn that was really given, asks the manager for the next player. The flip is thus
// part of the turn order and not just an effect.
void PlayerScript::Awake() {
  manager_ = GameManager::instance();
  PlayMode mode = manager_ ? manager_->playMode : SaveLoad::currPlayMode();
  // The negative check comes first, because the cast would turn -1 into a huge seat number. A seat
  // switched off here returns before its components are linked.
  if (playerID < 0 || !SaveLoad::SeatTakesPart(mode, static_cast<size_t>(playerID))) {
    node()->SetActive(false);
    return;
  }
  if (mode != PlayMode::Online)
    if (const Player* record = SaveLoad::GetPlayer(playerID)) {
      myParts = record->partsIds;
      myColor = record->characterColorId;
    }
  inventory = GetComponent<PlayerInventory>();
  mover = GetComponent<PlayerMover>();
  score = GetComponent<PlayerScore>();
  if (inventory) inventory->Bind(this);
}

void PlayerScript::Start() {
  PlayMode mode = manager_ ? manager_->playMode : SaveLoad::currPlayMode();
  // In training, seat 0 stays a person and the other seats become bots. A bot component already on
  // the node is reused.
  if (mode == PlayMode::Training && playerID > 0) {
    isBot = true;
    botScript = GetComponent<BotScript>();
    if (!botScript) botScript = node()->AddComponent<BotScript>();
  }
  RedrawDisplays();
  if (mode == PlayMode::Online) return;  // the online match names the seat after its room member
  if (isBot) {
    if (manager_) playerName = manager_->GetRandomBotName().botName;
    voiceProfile = Random::Range(0, 4);
  } else if (const Player* record = SaveLoad::GetPlayer(playerID)) {
    playerName = record->playerName;
    voiceProfile = record->voiceProfile;
  }
}

PlayerInventory* PlayerScript::Inventory() {
  // Looked up again when empty, so callers get the inventory even before Awake has linked it.
  if (!inventory) inventory = GetComponent<PlayerInventory>();
  return inventory;
}

void PlayerScript::SetAvatar(std::array<int, 10> parts, int color) {
  myParts = parts;
  myColor = color;
  RedrawDisplays();
}

void PlayerScript::RedrawDisplays() {
  // Both displays are redrawn, including the one not facing the player, so the next flip does not
  // bring up an old look.
  for (Node* display : {avatarCS.get(), pinCS.get()})
    if (display)
      if (auto* character = display->GetComponentInChildren<CharacterSet>(true)) character->SetCharacter(myParts, myColor);
  // The seat's ring shows the new look too (an online seat's arrives from its room member).
  if (auto* canvas = GameCanvas::instance())
    if (Node* ring = canvas->RingOf(playerID))
      if (Node* avatar = ring->FindOrNull("Avatar")) canvas->ShowAvatar(avatar->GetComponent<ui::Image>(), playerID);
}

void PlayerScript::SwitchToPin() {
  if (!isPin) {
    flip_.Stop();
    // Passing false for hadTurn turns the display without calling the next player.
    flip_ = StartRoutine(Flip(false, false));
  }
}

void PlayerScript::MyTurn(bool myTurn) {
  if (myTurn) {
    // Remembers that a turn was given, so that ending it can move the match on. MyTurn(false) on a
    // seat without a turn only flips the display.
    turnGiven_ = true;
    if (auto* audio = AudioManager::instance()) audio->PlayVoice(voiceProfile, VoiceType::MyTurn, 0);
    if (isPin) {
      // A running flip is stopped first, since two at once would both write the angle and the turn
      // flags.
      flip_.Stop();
      flip_ = StartRoutine(Flip(true, false));
    } else {
      // The avatar is already showing, so the turn starts at once; otherwise isMyTurn becomes true
      // only when the flip is done.
      isMyTurn = true;
    }
    if (isBot && botScript) botScript->SpinWheel();
    if (holdingMoney) {
      // Counts this seat's own turns since HoldMoney. The popup appears once the count reaches
      // holdMoneyMaxTurns; the reward itself is paid in HoldMoneyFinished.
      ++holdMoneyTurn;
      auto* canvas = GameCanvas::instance();
      if (canvas) canvas->HoldMoneyTurn(playerID, holdMoneyTurn);
      if (holdMoneyTurn >= holdMoneyMaxTurns && canvas) canvas->ShowPopup("HoldMoneyReward");
    }
  } else {
    bool hadTurn = turnGiven_;
    turnGiven_ = false;
    flip_.Stop();
    flip_ = StartRoutine(Flip(false, hadTurn));
  }
}

Routine PlayerScript::Flip(bool toAvatar, bool hadTurn) {
  flipping_ = true;
  float angle = 0;
  bool swapped = false;
  auto setTurn = [this](float degrees) {
    for (Node* display : {avatarCS.get(), pinCS.get()})
      if (display) display->transform.localEulerAngles.y = degrees;
  };
  setTurn(0);
  while (angle < 180) {
    co_await NextFrame();
    angle += rotSpeed * Time::deltaTime();
    // At 90 degrees the display is edge-on, so the swap of avatar and pin is not seen.
    if (!swapped && angle >= 90) {
      swapped = true;
      if (Node* a = avatarCS.get()) a->SetActive(toAvatar);
      if (Node* p = pinCS.get()) p->SetActive(!toAvatar);
    }
    // After the swap the angle runs from -90 up to 0, so the new side ends facing forward and not
    // mirrored: 120 becomes -60, and an overshoot to 200 is capped to give 0.
    setTurn(swapped ? std::min(angle, 180.0f) - 180 : angle);
  }
  setTurn(0);
  isPin = !toAvatar;
  isMyTurn = toAvatar;
  flipping_ = false;
  // Comes after the flags are set, so this seat no longer holds the turn when the next player is
  // chosen. The routine is started on the manager, not on this seat.
  if (!toAvatar && hadTurn && manager_) manager_->StartRoutine(manager_->NextPlayer());
}

// Starts the count afresh and takes no money from the accounts. A second call replaces the amount
// held.
void PlayerScript::HoldMoney(int amount) {
  holdMoneyAmount = amount;
  holdMoneyTurn = 0;
  holdingMoney = true;
  if (auto* canvas = GameCanvas::instance()) canvas->ShowHoldMoney(playerID, amount);
}

int PlayerScript::HoldMoneyFinished() {
  // Pays one and a half times the amount, halves going to the even neighbour: 50 gives 75, 25
  // gives 38 and 15 gives 22. ReceiveCash also adds the whole reward to the player's income.
  int reward = RoundHalfEven(static_cast<float>(holdMoneyAmount) * 1.5f);
  Debug::Log("Completed 'Hold Money'. Profit: " + std::to_string(reward));
  if (Inventory()) inventory->ReceiveCash(reward);
  holdingMoney = false;
  holdMoneyTurn = 0;
  if (manager_ && manager_->IsMyTurn() && !isBot)
    if (auto* logs = LogAPIs::instance())
      logs->LogAction(playerID, "HoldMoneyReward", reward, AccountType::Wallet, 0.0f, -1, "", "");
  return reward;
}

bool PlayerScript::IsForceOneStep() const { return mover && mover->CurrentCellIndex() == 7; }

}  // namespace coinpath
