// The turn loop of a match on one device.
#include "match/GameManager.h"

#include "events/OnboardingInGameWindow.h"
#include "localisation/LocalizationManager.h"
#include "match/DemoController.h"
#include "match/GameCamera.h"
#include "match/GameCanvas.h"
#include "match/PlayerInventory.h"
#include "match/PlayerMover.h"
#include "match/PlayerScore.h"
#include "match/PlayerScript.h"
#include "match/ScoreManager.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Templates.h"
#include "presentation/AudioManager.h"
#include "service/LogAPIs.h"
#include "service/SaveLoad.h"
#include "service/SessionAPIs.h"
#include "shell/FirebaseManager.h"

namespace coinpath {

namespace {
// Runs a match as a chain of steps. Awake settles which seats play, StartMatch opens the first
// window after a short wait, and FinishedPurchasePlan gives the first seat its turn. After that,
// TurnFinished closes a turn, NextPlayer finds the next seat and CameraFinishedMoving opens that
// seat's turn. These steps share currentPlayerNum and currentPlayerScript, which have to name the
// same seat. The money forwarders act on that seat, while scores and badges go over the seats that
// take part.
const std::vector<std::string> kMaleNamesEnglish{"Mohamed", "Khaled", "Yehia", "Mohye", "Yusuf",
                                                 "Ahmed", "Belal", "Yasser", "Amer", "Anas"};
const std::vector<std::string> kFemaleNamesEnglish{"Aisha", "Basma", "Alaa", "Sara", "Manal",
                                                   "Souad", "Jamila", "Sohaila", "Boushera"};
const std::vector<std::string> kMaleNamesArabic{"محمد", "خالد", "يحيى", "محي", "يوسف",
                                                "أحمد", "بلال", "ياسر", "عمار", "أنس"};
const std::vector<std::string> kFemaleNamesArabic{"عائشة", "بسمة", "آلاء", "ساره", "منال",
                                                  "سعاد", "جميلة", "سهيلة", "بشرى"};
}  // namespace

GameManager* GameManager::instance() { return InstanceOf<GameManager>(); }

void GameManager::Awake() {
  App::Current().Set(this);
  // The save has to be loaded first, since both the play mode and the choice of seats in Init are
  // read from it.
  if (!SaveLoad::loaded()) SaveLoad::Load();
  playMode = SaveLoad::currPlayMode();
  Init();
  // The platform keeps the screen on while a match screen is open (see the renderer).
  isOnline = playMode == PlayMode::Online;
  // Init has already run when the two mode flags are set. An Init override that reads them at that
  // point sees their earlier values, so it should go by playMode.
  isTraining = playMode == PlayMode::Training;
  bool arabic = LocalizationManager::InterfaceIsArabic();
  // These are copies, because GetRandomBotName erases each name it hands out. The constant lists
  // stay full for the next match.
  botNamesMale = arabic ? kMaleNamesArabic : kMaleNamesEnglish;
  botNamesFemale = arabic ? kFemaleNamesArabic : kFemaleNamesEnglish;
}

void GameManager::OnDestroy() { App::Current().Clear(this); }

void GameManager::Init() {
  currentPlayerNum = 0;
  // Seat 0 is taken before the loop below decides who plays; the check after the loop takes it
  // back if seat 0 was dropped.
  currentPlayerScript = playerScripts[0];
  allPlayerScript.clear();
  for (size_t k = 0; k < playerScripts.size(); ++k) {
    // allPlayerScript is keyed by player ID, playerScripts by seat number. A seat left out becomes
    // null instead of being removed, so the other seats keep their numbers.
    if (SaveLoad::SeatTakesPart(playMode, k) && playerScripts[k]) {
      allPlayerScript[playerScripts[k]->PlayerID()] = playerScripts[k];
    } else {
      playerScripts[k] = nullptr;
    }
  }
  if (!playerScripts[0]) currentPlayerScript = nullptr;
  if (!AudioManager::instance()) Templates::Instantiate(AudioManager::kTemplate, App::Current().SceneRoot());
}

void GameManager::Start() {
  if (auto* audio = AudioManager::instance()) audio->PlayMusic(MusicType::GameMusic);
  StartRoutine(StartMatch());
}

Routine GameManager::StartMatch() {
  co_await Wait(1.0);
  // A demo goes before the tutorial and the tutorial before the purchase plan. The demo opens no
  // purchase window, so it starts the first turn directly.
  if (DemoController::instance()) {
    FinishedPurchasePlan();
  } else if (isTraining && OnboardingInGameWindow::instance()) {
    OnboardingInGameWindow::instance()->IntroductionShow();
  } else if (auto* canvas = GameCanvas::instance()) {
    canvas->ShowPurchasePlan();
  }
  bool tournament = isOnline && !SaveLoad::currentTournamentName().empty();
  FirebaseManager::LogEvent(tournament ? std::string("game_start_Tournament")
                                       : "game_start_" + std::string(ToString(playMode)));
}

void GameManager::FinishedPurchasePlan() {
  // With no current seat nothing is opened: no turn, wheel or camera movement.
  if (!currentPlayerScript) return;
  currentPlayerScript->MyTurn(true);
  auto* canvas = GameCanvas::instance();
  if (canvas) canvas->ShowWheel(true);
  if (isTraining)
    if (auto* tutorial = OnboardingInGameWindow::instance()) tutorial->WheelShow();
  if (auto* camera = GameCamera::instance()) {
    camera->SetCurrentPlayer(currentPlayerScript->node());
    camera->Follow(true);
  }
  if (canvas) canvas->NextPlayer();
}

// Second half of the hand-over begun in NextPlayer, which must already have chosen the new seat.
void GameManager::CameraFinishedMoving() {
  if (!currentPlayerScript) return;
  currentPlayerScript->MyTurn(true);
  if (auto* s = currentPlayerScript->Score()) s->showScore = true;
  auto* canvas = GameCanvas::instance();
  if (canvas) canvas->NextPlayer();
  // While the demo runs its scenario the wheel is not shown from here. Seats 1 to 3 open the demo
  // window instead, and seat 0 opens neither.
  if (auto* demo = DemoController::instance(); demo && demo->RunsScenario()) {
    if (currentPlayerNum != 0) demo->ShowDemoWindow();
    return;
  }
  if (canvas) canvas->ShowWheel(true);
}

// Ends the turn of the current seat but leaves it current; only NextPlayer moves on. Badge scores
// are logged for human players, before the turn is switched off.
void GameManager::TurnFinished() {
  if (!currentPlayerScript) return;
  if (!currentPlayerScript->isBot)
    if (auto* logs = LogAPIs::instance(); logs && currentPlayerScript->Score())
      logs->LogEndProgress(currentPlayerScript->Score()->BadgeScores());
  if (auto* canvas = GameCanvas::instance()) canvas->ResetTimer(40);
  currentPlayerScript->MyTurn(false);
}

Routine GameManager::HideScoreLater(Weak<PlayerScript> seat) {
  // The seat is held weakly because it may be destroyed during this wait; the pointer is therefore
  // fetched again afterwards.
  co_await Wait(1.0);
  if (PlayerScript* s = seat.get(); s && s->Score()) s->Score()->showScore = false;
}

Routine GameManager::NextPlayer() {
  // Started before the search below changes currentPlayerScript, so the score hidden is that of
  // the seat that just played. It runs alongside this routine.
  StartRoutine(HideScoreLater(currentPlayerScript));
  Debug::Log("----------NextPlayer()");
  float badgeAnimation = 0;
  if (auto* canvas = GameCanvas::instance()) badgeAnimation = canvas->RecalculateScore();
  // The hand-over waits for as long as RecalculateScore reports its badge animation takes, or zero
  // without a canvas.
  co_await Wait(badgeAnimation);
  if (AllPlayersFinished()) co_return;
  // At least one seat is unfinished here, so the search ends within four steps. If only seat 2 is
  // left and has just played, it visits 3, 0, 1 and then 2 again. Passing from 3 to 0 raises the
  // round, even when seat 0 is empty or finished.
  for (int advances = 0; advances < 5; ++advances) {
    if (++currentPlayerNum > 3) {
      currentPlayerNum = 0;
      ++round;
    }
    PlayerScript* seat = playerScripts[static_cast<size_t>(currentPlayerNum)];
    if (seat && !seat->finished) break;
  }
  currentPlayerScript = playerScripts[static_cast<size_t>(currentPlayerNum)];
  if (isTraining)
    if (auto* tutorial = OnboardingInGameWindow::instance()) tutorial->ResetOnboarding();
  if (auto* camera = GameCamera::instance()) {
    camera->Follow(false);
    camera->SetCurrentPlayer(currentPlayerScript ? currentPlayerScript->node() : nullptr);
  } else {
    CameraFinishedMoving();  // a board without a camera hands over at once
  }
}

// An empty seat counts as finished. With two seats in play, the two nulls and two finished players
// make four, and the match is over.
bool GameManager::AllPlayersFinished() const {
  int done = 0;
  for (PlayerScript* seat : playerScripts)
    if (!seat || seat->finished) ++done;
  return done == static_cast<int>(playerScripts.size());
}

void GameManager::EndGameSession(std::vector<int> ranksList, bool) {
  Debug::Log("Game Finished");
  if (auto* demo = DemoController::instance()) demo->ShowDemoWindow();
  if (auto* sessions = SessionAPIs::instance()) sessions->EndSession(std::move(ranksList), playMode, false);
}

void GameManager::MovePlayer(int steps, bool forward) {
  if (currentPlayerScript && currentPlayerScript->Mover()) currentPlayerScript->Mover()->Move(steps, forward);
}

void GameManager::CompulsaryStop(Vec3 position) {
  if (Node* sign = stopSign.get()) {
    sign->transform.SetLocalPosition(position);
    sign->SetActive(true);
  }
  // The sound plays even when the sign no longer exists.
  PlaySFX(SFXType::Stop);
}

PlayerInventory* GameManager::CurrentPlayerInventory() const {
  return currentPlayerScript ? currentPlayerScript->Inventory() : nullptr;
}
PlayerScore* GameManager::CurrentPlayerScore() const {
  return currentPlayerScript ? currentPlayerScript->Score() : nullptr;
}

// Called after each cash or savings change, so the window is updated from the new amounts.
void GameManager::RefreshMoneyPanel() {
  if (auto* canvas = GameCanvas::instance()) canvas->UpdateMoneyWindow();
}

void GameManager::PlayerPayCash(int cost) {
  if (auto* inv = CurrentPlayerInventory()) inv->PayCash(cost);
  RefreshMoneyPanel();
}
void GameManager::PlayerReceiveCash(int money) {
  if (auto* inv = CurrentPlayerInventory()) inv->ReceiveCash(money);
  RefreshMoneyPanel();
}
void GameManager::PlayerPaySavings(int cost) {
  if (auto* inv = CurrentPlayerInventory()) inv->PaySavings(cost);
  RefreshMoneyPanel();
}
void GameManager::PlayerReceiveSavings(int money) {
  if (auto* inv = CurrentPlayerInventory()) inv->ReceiveSavings(money);
  RefreshMoneyPanel();
}
// Returns 0 when there is no current inventory, which a caller cannot tell from an empty purse.
int GameManager::GetPlayerCash() const {
  auto* inv = CurrentPlayerInventory();
  return inv ? inv->Cash() : 0;
}
int GameManager::GetPlayerSavings() const {
  auto* inv = CurrentPlayerInventory();
  return inv ? inv->Savings() : 0;
}

std::map<int, int> GameManager::TotalScoresInOrder() const {
  std::map<int, int> totals;
  for (auto& [id, seat] : allPlayerScript)
    if (seat->Score()) totals.emplace_hint(totals.end(), id, seat->Score()->TotalScore());  // ids come in order
  return totals;
}

std::array<int, 5> GameManager::Badges() {
  constexpr int kBadgeLine = 50;
  for (auto& [id, seat] : allPlayerScript) seat->myBadges.fill(false);
  // Starting from the saved holders lets a badge stay where it is until some seat's best score
  // reaches the line. If the best is 45, the old holder keeps it, whatever that player's own score
  // is now.
  std::array<int, 5> holders = savedBadges;
  // The best score of each badge in seat order: a later seat needs a strictly higher score to take
  // it. Each seat's badge scores are read once for all five badges.
  std::array<PlayerScript*, 5> best{};
  std::array<int, 5> bestScore{};
  for (auto& [id, seat] : allPlayerScript) {
    if (!seat->Score()) continue;
    const std::array<int, 5> scores = seat->Score()->BadgeScores();
    // The first seat with a score is taken whatever its value. With 60, 60 and 55, the first seat
    // stays best because the second is not strictly higher.
    for (size_t k = 0; k < 5; ++k)
      if (!best[k] || scores[k] > bestScore[k]) {
        best[k] = seat;
        bestScore[k] = scores[k];
      }
  }
  for (size_t k = 0; k < 5; ++k)
    if (best[k] && bestScore[k] >= kBadgeLine) holders[k] = best[k]->PlayerID();
  // The marks were cleared above and are set again from the final holders. An ID that is not among
  // the seats, such as -1 for nobody, marks no one.
  for (size_t k = 0; k < 5; ++k)
    if (auto it = allPlayerScript.find(holders[k]); it != allPlayerScript.end()) it->second->myBadges[k] = true;
  savedBadges = holders;
  if (auto* sm = ScoreManager::instance()) sm->UpdateBadges(holders);
  return holders;
}

BotProfile GameManager::GetRandomBotName() {
  bool female = Random::Range(0, 2) == 1;
  auto& names = female ? botNamesFemale : botNamesMale;
  BotProfile profile;
  profile.gender = female ? Gender::Female : Gender::Male;
  if (names.empty()) return profile;  // more draws than names: cannot happen with three bots
  // The pick is used as an index, so it relies on the upper bound of Range being exclusive.
  size_t pick = static_cast<size_t>(Random::Range(0, static_cast<int>(names.size())));
  profile.botName = names[pick];
  // Removing the name keeps a later bot from drawing it again in this match.
  names.erase(names.begin() + static_cast<long>(pick));
  return profile;
}

}  // namespace coinpath
