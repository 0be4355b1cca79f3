// The players set-up window.
#include "shell/FamilyCustomizeCharacterWindow.h"

#include <filesystem>

#include "avatar/CharacterPartSet.h"
#include "avatar/CharacterSet.h"
#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "platform/App.h"
#include "platform/Node.h"
#include "platform/ui/Build.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "service/SaveLoad.h"
#include "shell/LanguageMirror.h"
#include "shell/MainMenu.h"
#include "shell/MenuWindows.h"

namespace coinpath {

namespace {

// Seats 2 and 3 of a family keep their avatar pictures with their records when they swap.
void SwapAvatarPictures(int a, int b) {
  namespace fs = std::filesystem;
  // The swap takes three renames through a temporary file, because moving b straight onto a would
  // replace a's picture. A missing picture moves as well: if only a has one, it ends at b and a
  // has none. Errors go into ec, so no rename throws.
  const fs::path dir = App::Current().DataPath();
  fs::path pa = dir / SaveLoad::AvatarFile(a).substr(1), pb = dir / SaveLoad::AvatarFile(b).substr(1);
  fs::path temp = dir / "PlayerAvatarSwap.png";
  std::error_code ec;
  bool hasA = fs::exists(pa, ec), hasB = fs::exists(pb, ec);
  if (hasA) fs::rename(pa, temp, ec);
  if (hasB) fs::rename(pb, pa, ec);
  if (hasA) fs::rename(temp, pb, ec);
}

}  // namespace

// Gives the take-part flags of the window's mode, as a reference into the save record: a change
// through it is a change of the record and needs only SaveLoad::Save to last. A list that is too
// short is filled with true, so {true, true, false} becomes {true, true, false, true}; a longer
// one is cut to four.
std::vector<bool>& FamilyCustomizeCharacterWindow::Flags() const {
  GameData& data = SaveLoad::gameData();
  auto& flags = playMode == PlayMode::Family ? data.familyNumber : data.botsNumber;
  flags.resize(4, true);
  return flags;
}

Node* FamilyCustomizeCharacterWindow::Row(int seat) const {
  return node()->FindOrNull("Panel/Seats/Seat" + std::to_string(seat));
}

// Looks at the row's own switch, so it can be true while the window itself is hidden. A missing
// row counts as not shown.
bool FamilyCustomizeCharacterWindow::RowShown(int seat) const {
  Node* row = Row(seat);
  return row && row->ActiveSelf();
}

// Finds the parts of the window by the node names that BuildSeat and the window builder gave them,
// so a name changed there must change here too. A part that is not found leaves its array entry
// empty, which the other methods test for. The listeners capture the seat number by value, since
// the loop variable is gone when they run.
void FamilyCustomizeCharacterWindow::AfterAwake() {
  if (Node* t = node()->FindOrNull("Panel/Title")) titleText = t->GetComponent<ui::Text>();
  for (int i = 0; i < 4; ++i) {
    Node* row = Row(i);
    if (!row) continue;
    characters[static_cast<size_t>(i)] = row->FindOrNull("Character");
    addCharacters[static_cast<size_t>(i)] = row->FindOrNull("Add");
    if (Node* a = row->FindOrNull("Character/Avatar")) playersAvatars[static_cast<size_t>(i)] = a->GetComponent<CharacterSet>();
    if (Node* n = row->FindOrNull("Character/Name")) playersNameTexts[static_cast<size_t>(i)] = n->GetComponent<ui::InputField>();
    if (auto* field = playersNameTexts[static_cast<size_t>(i)])
      field->onEndEdit.AddListener([this, i](const std::string&) { ChangePlayerName(i); });
    if (Node* add = addCharacters[static_cast<size_t>(i)])
      if (auto* b = add->GetComponent<ui::Button>()) b->onClick.AddListener([this, i] { AddPlayer(i); });
    if (Node* remove = row->FindOrNull("Character/Remove"))
      remove->GetComponent<ui::Button>()->onClick.AddListener([this, i] { RemovePlayer(i); });
    if (Node* edit = row->FindOrNull("Character/Edit"))
      edit->GetComponent<ui::Button>()->onClick.AddListener([i] {
        if (auto* menu = MainMenu::instance()) menu->CustomizePlayer(i);
      });
  }
  if (Node* play = node()->FindOrNull("Panel/Play")) play->GetComponent<ui::Button>()->onClick.AddListener([this] { OnDone(); });
  if (Node* back = node()->FindOrNull("Panel/Back"))
    back->GetComponent<ui::Button>()->onClick.AddListener([] {
      if (auto* menu = MainMenu::instance()) menu->GoBackToWindow(menu->mainWindow);
    });
}

// Brings the whole window in line with the mode and the flags. AddPlayer and RemovePlayer change
// the flags and then call it again, so the rules on what shows stand here in one place.
void FamilyCustomizeCharacterWindow::Setup(PlayMode mode) {
  playMode = mode;
  const bool family = mode == PlayMode::Family;
  if (titleText) titleText->text = Tr(family ? "add_family_players_title" : "add_cpu_players_title");
  auto& flags = Flags();
  for (int i = 0; i < 4; ++i) {
    const size_t k = static_cast<size_t>(i);
    // Seats 0 and 1 play whatever their flags say, so a match has at least two players.
    const bool takesPart = i < 2 || flags[k];
    // Row 3 waits for seat 2: with seat 2 off, row 2 offers Add and row 3 is hidden even if its
    // own flag is true; with seat 2 on and seat 3 off, row 3 offers Add.
    if (Node* row = Row(i)) row->SetActive(i < 3 || flags[2]);
    if (characters[k]) characters[k]->SetActive(takesPart);
    if (addCharacters[k]) addCharacters[k]->SetActive(!takesPart);
    if (Node* row = Row(i)) {
      // In a family every seat is a person; against the computer only seat 0 is. A person gets the
      // name field and the edit button, a computer seat the plain label in the same place.
      const bool person = family || i == 0;
      if (Node* remove = row->FindOrNull("Character/Remove")) remove->SetActive(i >= 2);
      if (Node* computer = row->FindOrNull("Character/Computer")) computer->SetActive(!person);
      if (Node* edit = row->FindOrNull("Character/Edit")) edit->SetActive(person);
      if (playersNameTexts[k]) playersNameTexts[k]->node()->SetActive(person);
    }
    if (takesPart && (i < 3 || flags[2])) SetupCharacter(i);
  }
}

// Fills one seat's avatar and name from its record. GetPlayer depends on the current play mode, so
// that mode is switched for the reads and put back before the method goes on; an early return in
// between would leave the game in the wrong mode.
void FamilyCustomizeCharacterWindow::SetupCharacter(int playerIndex) {
  const size_t k = static_cast<size_t>(playerIndex);
  // A negative index turns into a huge size_t in the cast, so this one test rejects it too.
  if (k >= 4) return;
  const PlayMode saved = SaveLoad::currPlayMode();
  SaveLoad::currPlayMode() = playMode;  // the seat records of the window's mode
  if (CharacterSet* avatar = playersAvatars[k]) {
    if (const Player* record = SaveLoad::GetPlayer(playerIndex))
      avatar->SetCharacter({record->partsIds[0], record->partsIds[1], record->partsIds[2]}, record->characterColorId);
  }
  std::string name;
  if (const Player* record = SaveLoad::GetPlayer(playerIndex)) name = record->playerName;
  SaveLoad::currPlayMode() = saved;
  // A seat without a record arrives here with an empty name, and SeatDisplayName decides what to
  // show for it.
  name = SeatDisplayName(name, playerIndex);
  if (ui::InputField* field = playersNameTexts[k]) field->SetText(name, false);
  // The name is written to the computer label as well as the field; Setup has chosen which of the
  // two is visible.
  if (Node* row = Row(playerIndex))
    if (Node* label = row->FindOrNull("Character/Computer/Text"))
      if (auto* text = label->GetComponent<ui::Text>()) text->text = name;
}

void FamilyCustomizeCharacterWindow::ChangePlayerName(int playerID) {
  // The range test comes before the array access, so a seat outside 0 to 3 ends as a null field
  // and nothing is stored.
  ui::InputField* field = playerID >= 0 && playerID < 4 ? playersNameTexts[static_cast<size_t>(playerID)] : nullptr;
  if (!field) return;
  const PlayMode saved = SaveLoad::currPlayMode();
  SaveLoad::currPlayMode() = playMode;
  if (Player* record = SaveLoad::GetPlayer(playerID)) record->playerName = field->text();
  SaveLoad::currPlayMode() = saved;
  // Seat 0 is the user, so its name is also the account's name in the save record, and the menu's
  // welcome text is refreshed after the save.
  if (playerID == 0) SaveLoad::gameData().username = field->text();
  SaveLoad::Save();
  if (auto* menu = MainMenu::instance(); menu && playerID == 0) menu->UpdateWelcomeText();
}

// Only seats 2 and 3 can be added or removed; for others the call does nothing.
void FamilyCustomizeCharacterWindow::AddPlayer(int index) {
  if (index < 2 || index > 3) return;
  const size_t k = static_cast<size_t>(index);
  PlaySFX(SFXType::Click);
  if (characters[k]) characters[k]->SetActive(true);
  if (addCharacters[k]) addCharacters[k]->SetActive(false);
  // The flag must be set before Setup runs, as Setup decides from it whether the seat shows its
  // character or the Add button.
  Flags()[k] = true;
  SaveLoad::Save();
  if (index + 1 <= 3)
    if (Node* next = Row(index + 1)) next->SetActive(true);
  Setup(playMode);
}

// Removes a seat without leaving a gap: seat 3 never keeps playing behind an empty seat 2. The
// seat that ends up switched off can therefore be another than the one pressed.
void FamilyCustomizeCharacterWindow::RemovePlayer(int index) {
  if (index < 2 || index > 3) return;
  PlaySFX(SFXType::ClickBack);
  auto& flags = Flags();
  int removed = index;
  // Removing seat 2 while seat 3 plays swaps their records and, in a family, their pictures, then
  // switches off seat 3. The player who was in seat 3 carries on in seat 2, and the removed one's
  // record waits in seat 3.
  if (index + 1 <= 3 && flags[static_cast<size_t>(index + 1)]) {
    const PlayMode saved = SaveLoad::currPlayMode();
    SaveLoad::currPlayMode() = playMode;
    SaveLoad::SwitchPlayers(index, index + 1);
    SaveLoad::currPlayMode() = saved;
    if (playMode == PlayMode::Family) SwapAvatarPictures(index, index + 1);
    removed = index + 1;
  } else if (index + 1 <= 3) {
    // Seat 2 goes and seat 3 was already off, so row 3 has nothing to offer until seat 2 is filled
    // again.
    if (Node* next = Row(index + 1)) next->SetActive(false);
  }
  const size_t k = static_cast<size_t>(removed);
  if (characters[k]) characters[k]->SetActive(false);
  if (addCharacters[k]) addCharacters[k]->SetActive(true);
  flags[k] = false;
  SaveLoad::Save();
  Setup(playMode);
}

// Stores the visible names once more before the match starts, so text whose edit has not ended yet
// is not lost. Computer seats and empty seats have a hidden field and are passed over.
void FamilyCustomizeCharacterWindow::OnDone() {
  for (int i = 0; i < 4; ++i)
    if (playersNameTexts[static_cast<size_t>(i)] && playersNameTexts[static_cast<size_t>(i)]->node()->ActiveInHierarchy())
      ChangePlayerName(i);
  if (auto* menu = MainMenu::instance()) menu->PlayOffline();
}

// --- layout ----------------------------------------------------------------------------------

namespace {

using namespace ui;

// Builds one seat with both of its faces, the character card and the Add button. Setup later shows
// one of them. The decorative images take no raycasts, so they do not catch presses meant for the
// controls.
void BuildSeat(Node* seats, int seat) {
  // The four rows stand 400 apart around the centre: seats 0 to 3 get x = -600, -200, 200 and 600.
  Node* row = MakeRect(seats, "Seat" + std::to_string(seat), {380, 600}, {-600.0f + 400.0f * static_cast<float>(seat), 0});
  FollowReadingDirection(row);
  Node* character = MakeRect(row, "Character", {380, 600});
  MakePanel(character, "Card", {360, 580}, {0, 0}, "panel_white")->GetComponent<ui::Image>()->raycastTarget = false;
  MakeImage(character, "Spot", "spotlight", {300, 90}, {0, -40})->raycastTarget = false;
  CharacterSet* avatar = MakeScreenCharacter(character, "Avatar", 300, {0, 90});
  for (CharacterPartSet* p : avatar->Parts())
    if (p->image) p->image->raycastTarget = false;
  InputField* name = MakeInputField(character, "Name", Tr("name_hint"), {320, 90}, {0, -150});
  name->characterLimit = 16;
  // Lies exactly over the name field, with the same size and position; Setup turns on one or the
  // other.
  Node* computer = MakePanel(character, "Computer", {320, 90}, {0, -150}, "score_bg");
  MakeImage(computer, "Icon", "icon_robot", {64, 64}, {-118, 2})->raycastTarget = false;
  Text* botName = MakeText(computer, "Text", "", 32, {220, 70}, {30, 2}, Palette::White);
  botName->bold = true;
  Button* edit = MakeIconButton(character, "Edit", "icon_pencil", 84, {-150, 260}, "", "button_round");
  FollowReadingDirection(edit->node());
  Button* remove = MakeIconButton(character, "Remove", "icon_close_round", 84, {150, 260}, "", "button_round");
  remove->node()->Find("Icon")->transform.rect.sizeDelta = {84, 84};
  FollowReadingDirection(remove->node());

  Button* add = MakeButton(row, "Add", "", {360, 580}, {0, 0}, "button_cream");
  MakeImage(add->node(), "Icon", "icon_plus", {150, 150}, {0, 60})->raycastTarget = false;
  MakeKeyText(add->node(), "Label", "add_player", 38, {320, 80}, {0, -90})->raycastTarget = false;
  // Starts hidden, so the seat does not show both faces before the first Setup.
  add->node()->SetActive(false);
}

}  // namespace

// Builds the node tree of the window and returns its root. The title stays empty and the seats
// unfilled until Setup is called with a mode.
Node* BuildFamilyCustomizeCharacterWindow(Node* parent) {
  Node* w = parent->AddChild(NewWindowSurface("FamilyCharCustWindow", 0, UiTweenType::Popup, false));
  Node* panel = MakeRect(w, "Panel", {1800, 1000});
  Text* title = MakeText(panel, "Title", "", 60, {1300, 100}, {0, 420});
  title->bold = true;
  Node* seats = MakeRect(panel, "Seats", {1640, 620}, {0, 20});
  for (int i = 0; i < 4; ++i) BuildSeat(seats, i);
  Button* play = MakeMenuButton(panel, "Play", "start_match", "icon_check", {460, 130}, {0, -400}, "button_green");
  (void)play;
  Button* back = MakeIconButton(panel, "Back", "icon_back", 110, {-800, 420}, "", "button_blue");
  FollowReadingDirection(back->node());
  // The component comes last because its AfterAwake looks up the title, rows and buttons by path;
  // added earlier, it could find none of them.
  w->AddComponent<FamilyCustomizeCharacterWindow>();
  return w;
}

}  // namespace coinpath
