// The character editor with the option grid, and its template.
#include "avatar/NewCustomizeCharacterWindow.h"

#include "avatar/BodyPartsContainer.h"
#include "avatar/CharacterPartSet.h"
#include "avatar/CharacterSet.h"
#include "avatar/CustomizeTutorial.h"
#include "avatar/PlayerAvatarCreator.h"
#include "events/WindowLayout.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/UITween_Element.h"
#include "shell/LanguageMirror.h"

namespace coinpath {

namespace {

// Runs the character editor and builds its node tree. AfterAwake finds the nodes by path and
// connects the buttons; a tab press goes to ChooseCharacterPart, which picks the kind and rebuilds
// the grid, and a press in the grid goes to ChooseOption, which changes the character's layer.
// Choices live in the layers until Done stores them in the seat's record and has the avatar
// picture made. The builder at the end must give the nodes the names that the window looks up.
constexpr const char* kPartButton = "Shell/PartButton";
// Each entry is both a tab's node name and the name ChooseCharacterPart accepts. Its position must
// equal the CharacterPart value, because MarkTab compares the two.
const char* const kTabs[4] = {"Body", "Eyes", "Mouth", "Color"};

// One option of the grid: a slot with the option's picture in its child "Image".
std::unique_ptr<Node> BuildPartButton() {
  auto n = std::make_unique<Node>("PartButton");
  n->transform.rect.sizeDelta = {150, 150};
  n->AddComponent<ui::Image>()->SetSprite("option_slot");
  n->AddComponent<ui::Button>();
  ui::Image* picture = ui::MakeImage(n.get(), "Image", "", {124, 124}, {0, 4});
  // The picture lets presses through, so the whole slot acts as one button.
  picture->raycastTarget = false;
  picture->preserveAspect = true;
  return n;
}
const TemplateRegistration kPartButtonTemplate(kPartButton, BuildPartButton);

}  // namespace

void NewCustomizeCharacterWindow::AfterAwake() {
  character_ = node()->GetComponentInChildren<CharacterSet>(true);
  if (character_) {
    body = character_->body;
    eyes = character_->eyes;
    mouth = character_->mouth;
  }
  if (Node* list = node()->FindOrNull("Options/List/Viewport/Content")) listParent = list;
  // A path that is not in the tree, or a node without a Button, is passed over, so a window with
  // fewer controls still works.
  auto press = [this](const char* path, std::function<void()> f) {
    if (Node* n = node()->FindOrNull(path))
      if (auto* b = n->GetComponent<ui::Button>()) b->onClick.AddListener(std::move(f));
  };
  // Capturing the bare pointer is enough, because the names are string literals that last for the
  // whole run.
  for (const char* tab : kTabs) press((std::string("Options/Tabs/") + tab).c_str(), [this, tab] { ChooseCharacterPart(tab); });
  press("Random", [this] { Randomize(); });
  press("Done", [this] { Done(); });
  // Given as a function so that the seat is read when it is needed; a later ChangePlayerId is then
  // taken into account.
  if (auto* creator = GetComponent<PlayerAvatarCreator>()) creator->currentSeat = [this] { return currPlayerId; };
  // Comes last, since it needs the three layers and listParent found above.
  Setup();
}

void NewCustomizeCharacterWindow::Setup() {
  // AfterAwake and both forms of Show call this, and only the first call does the work. A later
  // change to canSwipe or to the three layers is therefore not picked up.
  if (isInitialized) return;
  parts.clear();
  for (CharacterPartSet* p : {body, eyes, mouth})
    if (p) parts.push_back(p);
  ChooseCharacterPart("Body");
  // The swipe flag is cleared on the layers themselves, as they handle the drags; choosing from
  // the grid still works.
  if (!canSwipe)
    for (CharacterPartSet* p : parts) p->swipeble = false;
  isInitialized = true;
}

void NewCustomizeCharacterWindow::Show() {
  Setup();
  Window::Show();
  // Every opening switches the character's tweens on again, whatever had switched them off.
  if (character_)
    for (auto* tween : character_->node()->GetComponentsInChildren<UITween_Element>(true)) tween->SetEnabled(true);
}

void NewCustomizeCharacterWindow::Show(int parameter) {
  Setup();
  ChangePlayerId(parameter);
  Show();
}

void NewCustomizeCharacterWindow::ChangePlayerId(int id) {
  currPlayerId = id;
  for (CharacterPartSet* p : parts) p->StartInitialize(id, node()->Name());
}

void NewCustomizeCharacterWindow::SaveChanges() {
  // Each layer writes its own entry and saves, so a full character saves three times.
  for (CharacterPartSet* p : parts) p->SavePart();
}

void NewCustomizeCharacterWindow::Randomize() {
  // Each layer decides for itself: one that is still sliding keeps its part while the others
  // change.
  for (CharacterPartSet* p : parts) p->RandomizePart();
}

void NewCustomizeCharacterWindow::Done() {
  // Storing comes first, so the seat's record already holds the new look when the picture is made.
  SaveChanges();
  if (auto* creator = GetComponent<PlayerAvatarCreator>()) creator->CreateAvatar();
}

void NewCustomizeCharacterWindow::ChooseCharacterPart(const std::string& partName) {
  BodyPartsContainer* catalogue = BodyPartsContainer::instance();
  if (!catalogue) return;
  auto take = [&](CharacterPart kind) {
    selectedCharacterPart = kind;
    if (const auto* list = catalogue->GetSpriteList(static_cast<int>(kind))) sprites = *list;
  };
  // The Color tab leaves sprites as they were, because RebuildGrid reads them only for the other
  // kinds. An unknown name keeps the current kind and just builds the same grid again.
  if (partName == "Body") take(CharacterPart::Body);
  else if (partName == "Eyes") take(CharacterPart::Eyes);
  else if (partName == "Mouth") take(CharacterPart::Mouth);
  else if (partName == "Color") selectedCharacterPart = CharacterPart::Colour;
  RebuildGrid();
  MarkTab();
}

int NewCustomizeCharacterWindow::OptionCount() const {
  // Only active children count: buttons replaced in this frame are inactive but still in the list
  // until they are destroyed.
  int n = 0;
  if (listParent)
    for (const auto& child : listParent->Children()) n += child->ActiveSelf();
  return n;
}

void NewCustomizeCharacterWindow::RebuildGrid() {
  if (!listParent) return;
  // The old buttons leave the grid at once and are destroyed at the end of the frame.
  for (const auto& old : listParent->Children())
    if (old->ActiveSelf()) {
      // The active check above also means that a second rebuild in the same frame does not destroy
      // a button twice.
      old->SetActive(false);
      Destroy(old.get());
    }
  const bool colours = selectedCharacterPart == CharacterPart::Colour;
  const int count = colours ? 4 : static_cast<int>(sprites.size());
  // The body options show the colour the character wears now, so the grid has to be rebuilt for a
  // new colour to appear in them. Without a body they stay untinted.
  const Color bodyColour = body ? BodyPartsContainer::ColorOf(body->colorID) : Color{1, 1, 1, 1};
  for (int i = 0; i < count; ++i) {
    Node* button = Templates::Instantiate(kPartButton, listParent);
    if (!button) return;
    // The name is the option's number, the same one the press hands to ChooseOption.
    button->SetName(std::to_string(i));
    auto* picture = button->Find("Image")->GetComponent<ui::Image>();
    if (colours) {
      picture->SetSprite("icon_body");
      picture->color = BodyPartsContainer::GetColors()[static_cast<size_t>(i)];
      picture->color.a = 1;
    } else {
      picture->sprite = sprites[static_cast<size_t>(i)];
      picture->color = selectedCharacterPart == CharacterPart::Body ? bodyColour : Color{1, 1, 1, 1};
    }
    // The number is captured by value, as the loop variable is gone by the time of a press.
    button->GetComponent<ui::Button>()->onClick.AddListener([this, i] { ChooseOption(i); });
  }
  // The height follows the number of options, so switching from a long kind to a short one also
  // shortens the scrolled area.
  listParent->transform.rect.sizeDelta.y = GridHeight(count);
}

void NewCustomizeCharacterWindow::MarkTab() {
  for (int k = 0; k < 4; ++k)
    if (Node* tab = node()->FindOrNull(std::string("Options/Tabs/") + kTabs[k]))
      if (auto* image = tab->GetComponent<ui::Image>())
        image->SetSprite(k == static_cast<int>(selectedCharacterPart) ? "button_blue" : "button_cream");
}

void NewCustomizeCharacterWindow::ChooseOption(int index) {
  // The index is a part number or, on the Color tab, a colour number; the selected kind decides
  // which. Choosing another part while one slides in replaces that slide, so the last press wins.
  Debug::Log("Choosing Option: " + std::to_string(index));
  switch (selectedCharacterPart) {
    case CharacterPart::Body:
      if (body) body->ChangePart(index);
      break;
    case CharacterPart::Eyes:
      if (eyes) eyes->ChangePart(index);
      break;
    case CharacterPart::Mouth:
      if (mouth) mouth->ChangePart(index);
      break;
    case CharacterPart::Colour:
      // The colour goes to the body alone, since Apply tints no other layer.
      if (body) body->ChangeColor(index);
      if (selectedCharacterPart == CharacterPart::Colour) RebuildGrid();
      break;
  }
}

std::unique_ptr<Node> BuildNewCustomizeCharacterWindow(bool withName) {
  using namespace ui;
  auto window = NewWindowSurface("CustomizeCharacter", 0, UiTweenType::Popup, false);
  Node* root = window.get();

  Node* spot = MakeImage(root, "Spot", "spotlight", {620, 190}, {-430, -230})->node();
  spot->GetComponent<ui::Image>()->raycastTarget = false;
  FollowReadingDirection(spot);
  CharacterSet* character = MakeScreenCharacter(root, "Character", 560, {-430, 20});
  // Parts do not take drags by default, so characters built elsewhere stay still; the editor has
  // to switch this on.
  for (CharacterPartSet* p : character->Parts()) p->customizable = true;
  FollowReadingDirection(character->node());

  Node* hints = MakeRect(root, "Hints", {10, 10});
  auto* tutorial = root->AddComponent<CustomizeTutorial>();
  Node* swipe = MakeRect(hints, "Swipe", {420, 120}, {-430, 330});
  ui::Image* hand = MakeImage(swipe, "Hand", "hint_swipe", {110, 110}, {-150, 0});
  hand->raycastTarget = false;
  Animate(hand->node(), UiElementTweenType::Hover, 6);
  Text* swipeText = MakeKeyText(swipe, "Text", "swipe_hint", 32, {290, 110}, {60, 0});
  swipeText->raycastTarget = false;
  FollowReadingDirection(swipe);
  Node* colour = MakeRect(hints, "Color", {380, 90}, {470, 480});
  MakePanel(colour, "Bubble", {380, 90}, {0, 0}, "panel_white")->GetComponent<ui::Image>()->raycastTarget = false;
  MakeKeyText(colour, "Text", "color_hint", 30, {350, 80})->raycastTarget = false;
  FollowReadingDirection(colour);
  // Both hints start hidden and wait for a call to the tutorial. They are switched off directly,
  // which leaves their shown flags unset and the one showing still to come.
  swipe->SetActive(false);
  colour->SetActive(false);
  tutorial->swipeTut = swipe;
  tutorial->colorTut = colour;
  // Each layer needs the link, because a drag on any of them hides the swipe hint.
  for (CharacterPartSet* p : character->Parts()) p->tutorial = tutorial;

  Node* options = MakePanel(root, "Options", {840, 900}, {470, -20});
  Node* tabs = MakeRect(options, "Tabs", {780, 130}, {0, 360});
  const char* icons[4] = {"icon_body", "icon_eyes", "icon_mouth", "icon_palette"};
  for (int k = 0; k < 4; ++k) {
    // The tab centres are -297, -99, 99 and 297. At 180 wide they leave gaps of 18 and span 774 of
    // the 780 available.
    Button* tab = MakeButton(tabs, kTabs[k], "", {180, 120}, {-297.0f + 198.0f * static_cast<float>(k), 0}, "button_cream");
    MakeImage(tab->node(), "Icon", icons[k], {84, 84}, {0, 4})->raycastTarget = false;
  }
  ScrollRect* list = MakeScrollView(options, "List", {780, 690}, {0, -70});
  Node* content = list->content;
  // The list's own column layout is switched off so that only the grid places the buttons.
  if (auto* column = content->GetComponent<VerticalLayoutGroup>()) column->SetEnabled(false);
  auto* grid = content->AddComponent<GridLayoutGroup>();
  // The same size as the slot made in BuildPartButton; change the two together.
  grid->cellSize = {150, 150};
  grid->cellSpacing = {32, 10};
  grid->columns = NewCustomizeCharacterWindow::kColumns;
  grid->padding = {28, 28, 24, 24};
  grid->childAlignment = ChildAlignment::UpperCenter;
  FollowReadingDirection(options);

  Button* random = MakeButton(root, "Random", "", {130, 130}, {-700, -360}, "button_round");
  MakeImage(random->node(), "Icon", "icon_dice", {86, 86}, {0, 4})->raycastTarget = false;
  FollowReadingDirection(random->node());
  Button* done = MakeKeyButton(root, "Done", "done", {400, 120}, {-400, -360}, "button_green");
  MakeImage(done->node(), "Icon", "icon_check", {60, 60}, {-150, 4})->raycastTarget = false;
  FollowReadingDirection(done->node());

  Node* name = nullptr;
  if (withName) {
    InputField* field = MakeInputField(root, "Name", Tr("name_hint"), {560, 100}, {-430, 440});
    field->characterLimit = 16;
    name = field->node();
    FollowReadingDirection(name);
  }

  Node* flash = MakeRect(root, "Flash", {0, 0});
  // The rect is made with no size and then stretched, so it covers the window whatever its
  // dimensions.
  flash->transform.rect.Stretch();
  auto* white = flash->AddComponent<ui::Image>();
  // Starts fully transparent, and with raycastTarget off it does not block the buttons while it
  // covers them.
  white->color = {1, 1, 1, 0};
  white->raycastTarget = false;

  // AfterAwake looks up "Options/Tabs/...", "Options/List/Viewport/Content", "Random" and "Done"
  // below this node. A renamed node would lose its function without any message.
  window->AddComponent<NewCustomizeCharacterWindow>();
  auto* creator = window->AddComponent<PlayerAvatarCreator>();
  creator->characterObject = character->node();
  creator->objectsToHide = {options, random->node(), done->node(), spot};
  // The name field joins the list only when it was built, which keeps a null node out of it.
  if (name) creator->objectsToHide.push_back(name);
  creator->objectsKeepHidden = {hints};
  return window;
}

namespace {
// The registered form has no name field. Code that wants one calls the builder with true and gets
// a field limited to 16 characters.
const TemplateRegistration kWindowTemplate(NewCustomizeCharacterWindow::kTemplate,
                                           [] { return BuildNewCustomizeCharacterWindow(false); });
}  // namespace

}  // namespace coinpath
