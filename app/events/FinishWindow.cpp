// The finish window: the ranking, its report, the lifetime statistics and the results display.
#include "events/EventWindowKit.h"
#include "events/FinishWindow.h"

#include <algorithm>

#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "match/GameCamera.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerInventory.h"
#include "match/PlayerScore.h"
#include "match/PlayerScript.h"
#include "match/ScoreManager.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/ui/Board.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "service/SaveLoad.h"
#include "shell/FirebaseManager.h"

namespace coinpath {

using eventkit::At;
using eventkit::PlaySFX;

namespace {

// Ranks the players when a match ends, records the user's result and shows first the user's own
// place, then the whole table. Show picks the path: offline, OfflineResult ranks on the spot;
// online, the master ranks in OnlineResult and the other devices get the same data through
// RPC_SetWinners. Whichever path runs must fill winners, winnersIDs and m_badges first, because
// FindMe, AddLifetimeBadges and FillRanks read them. FindMe turns the ranking into the user's
// rank, score and badges for the statistics and the texts. The builder at the end creates the
// nodes that the methods look up by name.
constexpr int kRows = 4;

// Null when there is no match manager or no player under this ID, so callers must test the result
// before using it.
PlayerScript* SeatOf(int playerID) {
  auto* gm = GameManager::instance();
  if (!gm) return nullptr;
  auto it = gm->AllPlayerScript().find(playerID);
  return it == gm->AllPlayerScript().end() ? nullptr : it->second;
}

// A player without an entry in the badge table counts as having 0 badges, so the ranking still
// gets a number for every seat.
int BadgesOf(int playerID) {
  auto* scores = ScoreManager::instance();
  if (!scores) return 0;
  auto it = scores->PlayersTotalBadges().find(playerID);
  return it == scores->PlayersTotalBadges().end() ? 0 : it->second;
}

// Accepts a null seat or a seat without a score component and counts either as 0.
int TotalScoreOf(PlayerScript* seat) { return seat && seat->Score() ? seat->Score()->TotalScore() : 0; }

Window* SubWindow(Node* from, const char* path) {
  Node* n = from->FindOrNull(path);
  return n ? n->GetComponent<Window>() : nullptr;
}

}  // namespace

// Finds the parts by their node paths, which must stay equal to the names given in
// BuildFinishWindow and RankRow. Most lookups tolerate a missing node and leave the pointer null,
// which the later methods test. The master role is read here once, and Show relies on this stored
// value.
void FinishWindow::AfterAwake() {
  if (auto* gm = GameManager::instance()) isMasterClient = gm->IsMasterClient();
  rankPopupWindow = SubWindow(node(), "Panel/RankPopupWindow");
  playersRanksWindow = SubWindow(node(), "Panel/PlayersRanksWindow");
  if (Node* n = node()->FindOrNull("Panel/RankPopupWindow/Panel/RankText")) rankText = n->GetComponent<ui::Text>();
  if (Node* n = node()->FindOrNull("Panel/RankPopupWindow/Panel/Badge")) badge = n->GetComponent<ui::Image>();
  splashScreen = node()->FindOrNull("SplashScreen");
  // Index k is the 0-based rank, while the picture names count from 1: rank 0 gets "rank_badge_1"
  // and rank 3 gets "rank_badge_4".
  for (size_t k = 0; k < allBadges.size(); ++k) allBadges[k] = Sprite{"rank_badge_" + std::to_string(k + 1), nullptr};
  if (Node* ok = node()->FindOrNull("Panel/PlayersRanksWindow/Panel/OK"))
    if (auto* b = ok->GetComponent<ui::Button>()) b->onClick.AddListener([this] { OK(); });
}

// Sorts a copy and returns it. The sort has to be stable, since players equal in badges and score
// keep their order from the input list. Example without the connection rule: seat 0 with 2 badges
// and 30 points, seat 1 with 2 and 45, seat 2 with 3 and 10 come out as 2, 1, 0.
std::vector<Winner> FinishWindow::Rank(std::vector<Winner> list, bool connectedFirst) {
  std::stable_sort(list.begin(), list.end(), [connectedFirst](const Winner& a, const Winner& b) {
    // Connection outranks badges and score, so a player who left with 3 badges still comes after a
    // connected one with none.
    if (connectedFirst && a.connected != b.connected) return a.connected;
    if (a.totalBadges != b.totalBadges) return a.totalBadges > b.totalBadges;
    return a.totalScore > b.totalScore;
  });
  return list;
}

// A rank outside 0 to 3 changes nothing. The loss is dropped whole, not cut off at zero: a counter
// of 5 at rank 3 would become -5 and so stays 5, while at rank 2 it becomes exactly 0.
int FinishWindow::NextWinningScore(int winningScore, int rank) {
  static constexpr int kChange[kRows] = {10, 5, -5, -10};
  int change = rank >= 0 && rank < kRows ? kChange[rank] : 0;
  return winningScore + change < 0 ? winningScore : winningScore + change;
}

void FinishWindow::Show() {
  auto* gm = GameManager::instance();
  // FillRanks uses this count together with the length of the ranking to decide how many rows to
  // show.
  numOfPlayers = gm ? gm->PlayersCount() : 0;
  // Off-line the user is seat 0 (the person in Training, the first family member); online the
  // manager's own inventory names this device's seat.
  myIndex = 0;
  // Must be settled before the window opens: FindMe searches the ranking for this index, and
  // OnlineStatistics starts searching as soon as the canvas is enabled.
  if (isOnline && gm && gm->MyInventory()) myIndex = gm->MyInventory()->MyPlayerID();
  if (auto* canvas = GameCanvas::instance()) canvas->gameFinished = true;
  Window::Show();
  if (!isOnline) OfflineResult();
  else if (isMasterClient) OnlineResult();
  // Every other device of the room waits for the master's RPC_SetWinners.
}

// Ranks all seats as connected, reports the order, then updates the saved data. The order of steps
// matters: FindMe needs winnersIDs and sets myRank, myScore and myBadges, which the Training block
// adds up, and Save comes after the last change so that everything is stored together.
void FinishWindow::OfflineResult() {
  auto* gm = GameManager::instance();
  if (!gm) return;
  m_badges = gm->Badges();
  std::vector<Winner> seats;
  for (auto& [id, seat] : gm->AllPlayerScript()) seats.push_back({id, true, BadgesOf(id), TotalScoreOf(seat)});
  winners = Rank(std::move(seats), false);
  winnersIDs.clear();
  for (const Winner& w : winners) winnersIDs.push_back(w.playerID);
  gm->EndGameSession(winnersIDs, false);
  for (const Winner& w : winners)
    if (w.playerID == myIndex) LogWinner(w);
  if (FindMe()) AddLifetimeBadges();
  if (isTraining) {
    auto& data = SaveLoad::gameData();
    data.totPlayedTraining += 1;
    data.totScoreTraining += myScore;
    if (myRank == 0) data.wonTraining += 1;
    // Uses the 0-based rank, whereas the event name below uses rank + 1, so a win is logged as
    // "finish_training_rank_1".
    data.winningScore = NextWinningScore(data.winningScore, myRank);
    FirebaseManager::LogEvent("finish_training_rank_" + std::to_string(myRank + 1));
    FirebaseManager::LogEvent("finish_game_badges_" + std::to_string(myBadges));
  }
  SaveLoad::Save();
  SetUI();
}

// The position in winnersIDs is the rank. The score comes from the player's inventory, not from
// the totalScore used for ranking. When the user is not in the list, the three fields keep their
// earlier values and the caller gets false.
bool FinishWindow::FindMe() {
  for (size_t j = 0; j < winnersIDs.size(); ++j) {
    if (winnersIDs[j] != myIndex) continue;
    myRank = static_cast<int>(j);
    PlayerScript* seat = SeatOf(myIndex);
    myScore = seat && seat->Inventory() ? seat->Inventory()->GetPlayerScore() : 0;
    myBadges = BadgesOf(myIndex);
    return true;
  }
  return false;
}

// Each entry of m_badges holds the ID of the player owning that badge, so index k serves both as
// badge number and as index into the lifetime counters. Owners {0, 2, 0, 1, -1} with myIndex 0
// raise counters 0 and 2.
void FinishWindow::AddLifetimeBadges() {
  auto& lifetime = SaveLoad::TotBadgesWon();
  for (size_t k = 0; k < m_badges.size(); ++k)
    if (m_badges[k] == myIndex) lifetime[k] += 1;
}

void FinishWindow::LogWinner(const Winner& w) const {
  Debug::Log("WinnerID(" + std::to_string(w.playerID) + "): Badges(" + std::to_string(w.totalBadges) + "), Score(" +
             std::to_string(w.totalScore) + ")");
}

void FinishWindow::OnlineResult() {
  auto* gm = GameManager::instance();
  if (!gm) return;
  m_badges = gm->Badges();
  std::vector<Winner> seats;
  // Goes through the fixed seat numbers rather than the existing players, so a seat whose player
  // object is gone can still be ranked from its backup. A connected player uses the live score;
  // otherwise the backup's score is preferred, and the live one serves when there is no backup. A
  // seat with neither is left out.
  for (int id = 0; id < kRows; ++id) {
    PlayerScript* seat = SeatOf(id);
    if (seat && gm->PlayerConnected(id)) {
      seats.push_back({id, true, BadgesOf(id), TotalScoreOf(seat)});
    } else if (auto backup = gm->BackupOf(id)) {
      seats.push_back({id, false, BadgesOf(id), backup->totalScore});
    } else if (seat) {
      seats.push_back({id, false, BadgesOf(id), TotalScoreOf(seat)});
    }
  }
  winners = Rank(std::move(seats), true);
  winnersIDs.clear();
  for (const Winner& w : winners) winnersIDs.push_back(w.playerID);
  gm->EndGameSession(winnersIDs, gm->MasterClientOnHold());
  // The master records its own statistics through the same routine that RPC_SetWinners starts on
  // the other devices.
  StartRoutine(OnlineStatistics());
  // One JSON text per player, in ranked order. The receiver keeps this order and does not sort
  // again, so every device shows the same ranking.
  std::vector<std::string> winnersData;
  for (const Winner& w : winners) winnersData.push_back(ToJsonText(w));
  // The array position maps to the numbered field: m_badges[0] travels as badge1 and m_badges[4]
  // as badge5. RPC_SetWinners unpacks them in the same order, so both places must change together.
  TempBadges holders{m_badges[0], m_badges[1], m_badges[2], m_badges[3], m_badges[4]};
  // The master sends the result whether or not the turn is its own.
  if (auto* link = OnlineWindowLink::instance())
    link->RelayAction(*this, "RPC_SetWinners", {winnersData, ToJsonText(holders)});
  SetUI();
}

bool FinishWindow::RPC_SetWinners(std::vector<std::string> winnersData, std::string badgesData) {
  // Everything is parsed into local variables first. A refused payload therefore returns before
  // any member changes, and no half-read ranking can reach the table.
  std::vector<Winner> received;
  for (size_t i = 0; i < winnersData.size(); ++i) {
    Winner w;
    JsonError e;
    if (!FromJsonText(winnersData[i], w, &e)) {
      Debug::LogWarning("RPC_SetWinners: winner " + std::to_string(i) + " refused (" + e.Describe() + ")");
      return false;
    }
    // The ID must name one of the seats 0 to 3; JSON that parses correctly but carries another
    // number is refused as well.
    if (w.playerID < 0 || w.playerID >= kRows) {
      Debug::LogWarning("RPC_SetWinners: winner " + std::to_string(i) + " has no seat " + std::to_string(w.playerID));
      return false;
    }
    received.push_back(w);
  }
  TempBadges holders;
  JsonError e;
  if (!FromJsonText(badgesData, holders, &e)) {
    Debug::LogWarning("RPC_SetWinners: badge holders refused (" + e.Describe() + ")");
    return false;
  }
  // Both payloads have been read by now, so the members can be replaced together. winnersIDs is
  // rebuilt from winners to keep the two lists in the same order.
  winners = std::move(received);
  winnersIDs.clear();
  for (const Winner& w : winners) winnersIDs.push_back(w.playerID);
  m_badges = {holders.badge1, holders.badge2, holders.badge3, holders.badge4, holders.badge5};
  StartRoutine(OnlineStatistics());
  return true;
}

// The result may arrive before this device has opened its finish window, so the routine checks
// every 0.2 seconds until the canvas is on. Show sets myIndex before opening the window, which
// lets FindMe look for the right seat afterwards.
Routine FinishWindow::OnlineStatistics() {
  while (!IsCanvasEnabled()) co_await Wait(0.2);
  if (FindMe()) {
    auto& data = SaveLoad::gameData();
    data.totScoreOnline += myScore;
    AddLifetimeBadges();
    if (myRank == 0) data.wonOnlilne += 1;
    for (const Winner& w : winners)
      if (w.playerID == myIndex) LogWinner(w);
  }
  FirebaseManager::LogEvent("finish_game_badges_" + std::to_string(myBadges));
  SaveLoad::Save();
  SetUI();
}

void FinishWindow::SetUI() {
  // The clamp keeps the index within the four rank names and badge pictures, whatever myRank
  // holds.
  const size_t rank = static_cast<size_t>(std::clamp(myRank, 0, kRows - 1));
  if (rankText) rankText->text = Tr("rank_text") + " " + Tr(rankNames[rank]);
  if (badge) badge->sprite = allBadges[rank];
  FillRanks();
  if (rankPopupWindow) rankPopupWindow->Show();
  PlaySFX(SFXType::ByeJingle);
  // Ranks 0 and 1 get the happy voice, ranks 2 and 3 the sad one. Without a player object for the
  // user there is no voice profile, so nothing is spoken.
  if (auto* audio = AudioManager::instance())
    if (PlayerScript* me = SeatOf(myIndex))
      audio->PlayVoice(me->voiceProfile, myRank < 2 ? VoiceType::Happy : VoiceType::Sad, 4.7f);
  StartRoutine(ShowRanksLater());
}

// Second step of the display: the user's own rank stays up for two seconds, then gives way to the
// table. FillRanks has already filled the rows by then, as SetUI calls it before starting this
// routine.
Routine FinishWindow::ShowRanksLater() {
  co_await Wait(2.0);
  if (auto* camera = GameCamera::instance()) {
    if (auto* lens = camera->GetComponent<ui::Camera>()) lens->SetEnabled(false);
    camera->SetEnabled(false);
  }
  if (auto* canvas = GameCanvas::instance(); canvas && canvas->canvasGroup) canvas->canvasGroup->interactable = true;
  if (rankPopupWindow) rankPopupWindow->Hide();
  if (playersRanksWindow) playersRanksWindow->Show();
  // Online the session manager hears that the game has finished with the online screen.
}

void FinishWindow::FillRanks() {
  Node* ranks = node()->FindOrNull("Panel/PlayersRanksWindow/Panel/Ranks");
  if (!ranks) return;
  auto* gm = GameManager::instance();
  auto* canvas = GameCanvas::instance();
  // Fewer players than rows: the rows that are used sit in the middle of the table.
  const int used = std::clamp(std::min(numOfPlayers, static_cast<int>(winnersIDs.size())), 1, kRows);
  // Rows stand 150 apart, so each missing row moves the centre of the remaining ones up by 75, and
  // the container is lowered by as much. With two players the rows at 225 and 75 have their centre
  // at 150; y becomes 40 - 150 = -110, which puts that centre back at 40.
  ranks->transform.rect.anchoredPosition.y = 40.0f - 75.0f * static_cast<float>(kRows - used);
  for (int j = 0; j < kRows; ++j) {
    Node* row = ranks->FindOrNull("Rank" + std::to_string(j));
    if (!row) continue;
    // A row needs both a counted player and an entry in the ranking; the second test also protects
    // the index into winnersIDs below.
    const bool used = j < numOfPlayers && static_cast<size_t>(j) < winnersIDs.size();
    row->SetActive(used);
    if (!used) continue;
    const int id = winnersIDs[static_cast<size_t>(j)];
    PlayerScript* seat = SeatOf(id);
    // A player whose object is gone is named from the backup. If that gives no name either, the
    // row's text is left as it is.
    std::string name;
    if (seat) name = GameCanvas::PlayerName(id);
    else if (auto backup = gm ? gm->BackupOf(id) : std::nullopt) name = backup->name;
    if (auto* t = row->Find("Name")->GetComponent<ui::Text>(); t && !name.empty()) t->text = name;
    if (Node* add = row->FindOrNull("AddButton")) add->SetActive(false);
    if (auto* avatar = row->Find("Avatar")->GetComponent<ui::Image>()) {
      if (seat && canvas) canvas->ShowAvatar(avatar, id);
      else avatar->sprite = Sprite{"avatar_default", nullptr};
    }
    // Looked up by ID; a player missing from winners shows a score of 0.
    const Winner* w = nullptr;
    for (const Winner& x : winners)
      if (x.playerID == id) w = &x;
    if (auto* score = row->FindOrNull("Score/Text") ? row->Find("Score/Text")->GetComponent<ui::Text>() : nullptr)
      score->text = LocalizeNumbers::LocalizeNumber(w ? w->totalScore : 0);
    // Marks the badges this player holds. An entry still at -1 matches no seat, so its mark is off
    // in every row.
    for (size_t k = 0; k < m_badges.size(); ++k)
      if (Node* mark = row->FindOrNull("Badges/Slot" + std::to_string(k) + "/Mark")) mark->SetActive(m_badges[k] == id);
  }
}

// leaving_ is set on the first press and not cleared here, so further presses cannot start a
// second exit.
void FinishWindow::OK() {
  if (leaving_) return;
  leaving_ = true;
  PlaySFX(SFXType::ClickExtra);
  StartRoutine(Leave());
}

Routine FinishWindow::Leave() {
  if (splashScreen) {
    splashScreen->SetActive(true);
    // Brought to the front of its siblings so that the cover lies over the panel while the menu
    // loads.
    splashScreen->SetAsLastSibling();
  }
  // Online the master role is handed on and the room left by the online screen's manager.
  if (auto* canvas = GameCanvas::instance()) canvas->BackToMainMenu(true);
  co_return;
}

// --- template ---------------------------------------------------------------------------------

namespace {

using namespace ui;

// Builds one row, laid out for left-to-right reading. FillRanks finds the pieces by the names
// given here. Row j is centred at 225 - 150j, which gives 225, 75, -75 and -225; the centring in
// FillRanks depends on this spacing.
Node* RankRow(Node* ranks, int j, bool rtl) {
  Node* row = MakeRect(ranks, "Rank" + std::to_string(j), {1180, 140}, {0, 225.0f - 150.0f * static_cast<float>(j)});
  MakePanel(row, "Card", {1180, 140}, {0, 0}, "panel_white");
  // Collects the pieces to be mirrored for Arabic. The card is centred and needs no mirroring, and
  // the star and number are not listed because they belong to the score panel, which is.
  std::vector<Node*> parts;
  parts.push_back(MakeImage(row, "Place", "rank_badge_" + std::to_string(j + 1), {112, 112}, {-510, 0})->node());
  Node* ring = MakeImage(row, "AvatarRing", "ring_frame", {120, 120}, {-380, 0})->node();
  ring->GetComponent<ui::Image>()->color = Color::FromHex("#F2C46B");
  parts.push_back(ring);
  parts.push_back(MakeImage(row, "Avatar", "avatar_default", {96, 96}, {-380, 0})->node());
  Text* name = MakeText(row, "Name", "", 44, {330, 70}, {-130, 0});
  name->bold = true;
  name->wrap = false;
  name->enableAutoSizing = true;
  name->alignment = rtl ? text::HAlign::Right : text::HAlign::Left;
  parts.push_back(name->node());
  Node* badges = MakeRect(row, "Badges", {330, 70}, {195, 0});
  for (int k = 0; k < 5; ++k) {
    // Five slots 66 apart, centred on the group: -132, -66, 0, 66 and 132.
    Node* slot = MakeRect(badges, "Slot" + std::to_string(k), {60, 60}, {-132.0f + 66.0f * static_cast<float>(k), 0});
    slot->AddComponent<ui::Image>()->SetSprite("badge_slot");
    auto* mark = MakeImage(slot, "Mark", "badge_" + std::to_string(k), {62, 62});
    mark->node()->SetActive(false);
  }
  parts.push_back(badges);
  Node* score = MakePanel(row, "Score", {190, 70}, {470, 0}, "score_bg");
  MakeImage(score, "Star", "star", {46, 46}, {-62, 1});
  Text* value = MakeText(score, "Text", "0", 38, {120, 60}, {22, 2}, Palette::White);
  value->bold = true;
  value->wrap = false;
  value->enableAutoSizing = true;
  parts.push_back(score);
  Node* add = MakeButton(row, "AddButton", "+", {80, 80}, {470, 0}, "button_blue")->node();
  add->SetActive(false);
  parts.push_back(add);
  if (rtl)
    for (Node* p : parts) MirrorHorizontally(p);
  return row;
}

// The names and nesting here form the paths used by AfterAwake and FillRanks, so renaming a node
// means changing both sides. The two inner surfaces carry plain Window components, which lets
// ShowRanksLater show and hide them separately from the root window.
std::unique_ptr<Node> BuildFinishWindow() {
  const bool rtl = LocalizationManager::InterfaceIsArabic();
  auto window = NewWindowSurface("FinishWindow", 0.25f, UiTweenType::Popup, true);
  auto* w = window->AddComponent<FinishWindow>();
  w->isRoot = true;
  Node* panel = MakeRect(window.get(), "Panel", {1920, 1080});
  MakeImage(panel, "Backdrop", "finish_backdrop", {1920, 1080})->raycastTarget = false;

  Node* popup = MakeWindowSurface(panel, "RankPopupWindow", 0, UiTweenType::Popup);
  popup->AddComponent<Window>();
  Node* card = MakeWindowCard(popup, "Panel", {860, 760});
  MakeImage(card, "Rays", "light_rays", {700, 700}, {0, 110})->raycastTarget = false;
  auto* medal = MakeImage(card, "Badge", "rank_badge_1", {380, 380}, {0, 110});
  Animate(medal->node(), UiElementTweenType::Popup, 1.3f, RepeatType::Once);
  Text* rank = MakeText(card, "RankText", "", 70, {760, 110}, {0, -170});
  rank->bold = true;
  rank->enableAutoSizing = true;
  MakeKeyText(card, "Title", "finish_title", 42, {760, 70}, {0, -270});

  Node* table = MakeWindowSurface(panel, "PlayersRanksWindow", 0, UiTweenType::Popup);
  table->AddComponent<Window>();
  Node* sheet = MakeWindowCard(table, "Panel", {1320, 940});
  Text* title = MakeKeyText(sheet, "Title", "finish_ranking", 60, {1100, 90}, {0, 375});
  title->bold = true;
  Node* ranks = MakeRect(sheet, "Ranks", {1180, 600}, {0, 40});
  for (int j = 0; j < kRows; ++j) RankRow(ranks, j, rtl);
  MakeKeyButton(sheet, "OK", "ok", {420, 110}, {0, -378});

  // Added after the panel and kept inactive until Leave switches it on.
  Node* cover = window->AddChild("SplashScreen");
  cover->transform.rect.Stretch();
  cover->AddComponent<ui::Image>()->color = Color::FromHex("#BFE6FA");
  cover->SetActive(false);
  return window;
}

// Makes the builder available under the template path when the program's static objects are
// initialised.
const TemplateRegistration kFinishWindow(FinishWindow::kTemplate, BuildFinishWindow);

}  // namespace

}  // namespace coinpath
