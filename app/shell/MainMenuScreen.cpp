// The main menu's layout (1920 × 1080 reference units, authored left to right and mirrored for
// Arabic) and the "MainScene" screen.
#include "avatar/CharacterPartSet.h"
#include "avatar/CharacterSet.h"
#include "avatar/NewCustomizeCharacterWindow.h"
#include "avatar/PlayerAvatarCreator.h"
#include "events/WindowLayout.h"
#include "match/DemoScreens.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/UITween_Element.h"
#include "service/SaveLoad.h"
#include "shell/FamilyCustomizeCharacterWindow.h"
#include "shell/LanguageMirror.h"
#include "shell/MainMenu.h"
#include "shell/MenuScenery.h"
#include "shell/MenuWindows.h"
#include "shell/PersistentServices.h"
#include "shell/SettingsWindow.h"
#include "shell/SignInUpWindow.h"
#include "shell/SplashScreen.h"

namespace coinpath {

namespace {

using namespace ui;

// Builds the menu's node tree from back to front and wires its buttons to the MainMenu component.
// BuildMainMenu runs the other builders in turn and adds MainMenu last, once the nodes it works
// with exist. The buttons are wired before that, so OnPress looks up MainMenu::instance() at the
// moment of the press instead of capturing a menu, and a press while there is none does nothing.
// Parts are tied together by child names, so a renamed node must also be renamed wherever it is
// looked up.
void OnPress(Button* b, std::function<void(MainMenu&)> f) {
  b->onClick.AddListener([f] {
    if (auto* menu = MainMenu::instance()) f(*menu);
  });
}

void BuildFirstMenu(Node* main) {
  Node* first = MakeMenuWindow(main, "FirstMenu");
  const float x = 430;
  OnPress(MakeMenuButton(first, "Training", "menu_training", "icon_robot", {700, 136}, {x, 250}, "button_green"),
          [](MainMenu& m) { m.SetupTrainingGame(); });
  OnPress(MakeMenuButton(first, "Family", "menu_family", "icon_family", {700, 136}, {x, 95}, "button_orange"),
          [](MainMenu& m) { m.SetupFamilyGame(); });
  OnPress(MakeMenuButton(first, "Online", "menu_online", "icon_globe", {700, 136}, {x, -60}, "button_blue"),
          [](MainMenu& m) { m.OpenLobby(); });
  Button* tournament =
      MakeMenuButton(first, "Tournament", "menu_tournament", "icon_trophy", {700, 136}, {x, -215}, "button_cream");
  OnPress(tournament, [](MainMenu& m) { m.OpenTournamentWindow(); });
  // Starts hidden but stays in the tree, so the loop below can still find it by name and a later
  // SetActive(true) is enough to show it.
  tournament->node()->SetActive(false);
  for (const char* n : {"Training", "Family", "Online", "Tournament"}) FollowReadingDirection(first->Find(n));
  Node* small = MakeRect(first, "Small", {700, 150}, {x, -395});
  OnPress(MakeIconButton(small, "Customize", "icon_pencil", 120, {-230, 20}, "menu_customize"),
          [](MainMenu& m) { m.CustomizePlayer(0); });
  OnPress(MakeIconButton(small, "Settings", "icon_gear", 120, {0, 20}, "settings"), [](MainMenu& m) {
    if (m.settingsWindow) m.settingsWindow->Show();
  });
  OnPress(MakeIconButton(small, "More", "icon_restart", 120, {230, 20}, "menu_more"), [](MainMenu& m) {
    // MoreMenu is looked up at press time because this panel is built before it. Only the button
    // panel inside the main window changes, so the character and the account corner stay in place.
    if (Node* more = m.mainWindow ? m.mainWindow->node()->FindOrNull("MoreMenu") : nullptr)
      m.ChangeButtonWindow(more->GetComponent<Window>());
  });
  FollowReadingDirection(small);
}

void BuildMoreMenu(Node* main) {
  Node* more = MakeMenuWindow(main, "MoreMenu");
  // Rows are 155 units apart (250, 95, -60, -215, -370), which leaves 19 units between buttons 136
  // high. Demos is added after Back but takes the free row above it, at -215.
  const float x = 430;
  OnPress(MakeMenuButton(more, "Restart", "restart", "icon_restart", {700, 136}, {x, 250}, "button_blue"),
          [](MainMenu& m) { m.Restart(); });
  OnPress(MakeMenuButton(more, "DeleteRestart", "delete_restart", "icon_trash", {700, 136}, {x, 95}, "button_orange"),
          [](MainMenu& m) { m.DeleteRestart(); });
  OnPress(MakeMenuButton(more, "Quit", "quit", "icon_power", {700, 136}, {x, -60}, "button_green"), [](MainMenu& m) {
    // Quitting happens only from the window's OK. The window keeps this callback, and with it the
    // reference to the menu, after the press has ended; both live under the same canvas.
    if (m.quitWindow) m.quitWindow->Ask("quit", "quit_message", [&m] { m.Quit(); });
  });
  OnPress(MakeMenuButton(more, "Back", "back", "icon_back", {700, 136}, {x, -370}, "button_cream"), [](MainMenu& m) {
    // Uses the "back" variant of the panel change, where opening this panel used
    // ChangeButtonWindow.
    if (Node* first = m.mainWindow ? m.mainWindow->node()->FindOrNull("FirstMenu") : nullptr)
      m.GoBackToButtonsWindow(first->GetComponent<Window>());
  });
  // The demos of the board's events, each a screen of its own; the first one leads to the others.
  OnPress(MakeMenuButton(more, "Demos", "menu_demos", "icon_play", {700, 136}, {x, -215}, "button_blue"),
          [](MainMenu& m) { m.GoToScene(DemoScreens().front().screen, false); });
  for (const char* n : {"Restart", "DeleteRestart", "Quit", "Back", "Demos"}) FollowReadingDirection(more->Find(n));
}

void BuildAccount(Node* main) {
  // Anchored to the top right corner, so the position is measured from there: 250 units in from
  // the right edge and 90 down from the top. A wider screen therefore keeps the block in its
  // corner.
  Node* account = MakeRect(main, "Account", {420, 130}, {-250, -90}, {1, 1});
  FollowReadingDirection(account);
  // SignIn, SignOut and Profile share the same spot, and only SignIn starts active. Code that
  // shows one of them must hide the others, or they overlap. Profile acts as a second sign-out
  // button, since its press also calls SignOut.
  OnPress(MakeMenuButton(account, "SignIn", "sign_in", "icon_key", {400, 110}, {0, 0}, "button_green"),
          [](MainMenu& m) { m.CheckSignInWithQuorvi(); });
  Button* out = MakeKeyButton(account, "SignOut", "logout", {400, 110}, {0, 0}, "button_cream");
  OnPress(out, [](MainMenu& m) { m.SignOut(); });
  out->node()->SetActive(false);
  Button* profile = MakeButton(account, "Profile", "", {400, 120}, {0, 0}, "button_cream");
  // The picture and the name ignore raycasts so that a press on them reaches the profile button
  // underneath.
  MakeImage(profile->node(), "Picture", "avatar_default", {96, 96}, {-140, 4})->raycastTarget = false;
  Text* name = MakeText(profile->node(), "Name", "", 34, {250, 90}, {50, 4});
  name->bold = true;
  name->raycastTarget = false;
  OnPress(profile, [](MainMenu& m) { m.SignOut(); });
  profile->node()->SetActive(false);
}

void BuildMainWindow(Node* canvas) {
  Node* main = MakeMenuWindow(canvas, "MainWindow");
  Node* character = MakeRect(main, "Character", {600, 760}, {-480, -80});
  MakeImage(character, "Spot", "spotlight", {560, 170}, {0, -230})->raycastTarget = false;
  CharacterSet* me = MakeScreenCharacter(character, "Figure", 500, {0, 0});
  Animate(me->node(), UiElementTweenType::Hover, 8);
  Button* tap = character->AddComponent<Button>();
  // The fully transparent image gives the button a surface to hit, so a tap anywhere in the 600 by
  // 760 area opens customization, not only one on the drawn figure.
  character->AddComponent<ui::Image>()->color = {1, 1, 1, 0};
  OnPress(tap, [](MainMenu& m) { m.CustomizePlayer(0); });
  // The figure's own part images lie above that surface and would take the tap first. A part may
  // have no image, hence the check.
  for (CharacterPartSet* p : me->Parts())
    if (p->image) p->image->raycastTarget = false;
  FollowReadingDirection(character);
  Node* plate = MakePanel(main, "WelcomePlate", {820, 130}, {-480, 380}, "panel_white");
  plate->GetComponent<ui::Image>()->raycastTarget = false;
  FollowReadingDirection(plate);
  // The text is a sibling of the plate, not its child. It shares the plate's centre, is added
  // later so that it draws on top, and needs its own mirroring call to move together with the
  // plate.
  Text* welcome = MakeText(main, "WelcomeText", "", 60, {780, 120}, {-480, 380});
  welcome->bold = true;
  // With wrapping off, a long name stays on one line and shrinks from size 60 to no less than 30.
  welcome->enableAutoSizing = true;
  welcome->fontSizeMin = 30;
  welcome->wrap = false;
  welcome->raycastTarget = false;
  FollowReadingDirection(welcome->node());
  BuildFirstMenu(main);
  BuildMoreMenu(main);
  BuildAccount(main);
  Node* logo = MakeImage(main, "ZEMO Logo", "zemo_logo", {240, 96}, {150, -70})->node();
  // The anchor moves to the top left corner after creation, so the position given above now means
  // 150 units right of that corner and 70 below it.
  logo->transform.rect.anchorMin = logo->transform.rect.anchorMax = {0, 1};
  logo->GetComponent<ui::Image>()->raycastTarget = false;
  logo->SetActive(false);
  FollowReadingDirection(logo);
}

void BuildCustomizeWindow(Node* canvas) {
  // The builder hands over an owned node. It is renamed while still detached, then moved into the
  // canvas, so from there on only the pointer returned by AddChild may be used.
  auto built = BuildNewCustomizeCharacterWindow(true);
  built->SetName("CharCustWindow");
  Node* w = canvas->AddChild(std::move(built));
  Button* back = MakeIconButton(w, "Back", "icon_back", 110, {-870, 470}, "", "button_blue");
  OnPress(back, [](MainMenu& m) { m.GoBackToWindow(m.mainWindow); });
  FollowReadingDirection(back->node());
  // Back is added from outside the window's own builder, so the creator does not know of it until
  // it joins the list of objects to hide.
  if (auto* creator = w->GetComponent<PlayerAvatarCreator>()) creator->objectsToHide.push_back(back->node());
}

void BuildCover(Node* canvas) {
  Node* cover = MakeRect(canvas, "SplashScreen", {0, 0});
  cover->transform.rect.Stretch();
  // A canvas of its own with a high sorting order draws the cover above the menu's windows,
  // whatever their place in the tree. A nested canvas also needs its own raycaster for its image
  // to catch presses.
  cover->AddComponent<Canvas>()->sortingOrder = 100;
  cover->AddComponent<GraphicRaycaster>();
  auto* group = cover->AddComponent<CanvasGroup>();
  // Fully opaque from the start, so the menu behind it is not seen before the cover fades.
  group->alpha = 1;
  cover->AddComponent<ui::Image>()->color = Color::FromHex("#BFE6FA");
  MakeImage(cover, "Coin", "coin", {220, 220}, {0, 40})->raycastTarget = false;
  cover->AddComponent<SplashScreen>();
}

void BuildMainMenu(Node* root) {
  // The services come first so that they exist before any part of the menu is built or awakes.
  PersistentServices::Ensure();
  Node* canvas = MakeCanvas(root, "MenuCanvas");
  canvas->AddComponent<CanvasAutoScaler>();
  // Siblings draw in the order they are added, so the scenery must be first to stay behind the
  // windows.
  BuildMenuScenery(canvas);
  BuildMainWindow(canvas);
  BuildFamilyCustomizeCharacterWindow(canvas);
  BuildCustomizeWindow(canvas);
  BuildSignInUpWindow(canvas);
  BuildSettingsWindow(canvas);
  MakeConfirmWindow(canvas, "ConfLogOutWindow");
  MakeConfirmWindow(canvas, "QuitWindow");
  Node* message = MakeConfirmWindow(canvas, "MessageWindow");
  // The message window is a confirm window with nothing to refuse: Cancel is hidden and OK moves
  // from x = -180 to the centre. Mirroring of its rect is switched off so that the reading
  // direction leaves it centred.
  if (Node* cancel = message->FindOrNull("Panel/Cancel")) cancel->SetActive(false);
  if (Node* ok = message->FindOrNull("Panel/OK")) {
    ok->transform.rect.anchoredPosition.x = 0;
    if (auto* mirror = ok->GetComponent<LanguageMirror>()) mirror->mirrorRect = false;
  }
  BuildCover(canvas);
  canvas->AddComponent<MainMenu>();
}

// The constructor registers the builder during static initialisation, so the screen is known by
// its name without a call from elsewhere.
const ScreenRegistration kMainScene(SaveLoad::MainSceneName, BuildMainMenu);

}  // namespace

// Gives other files a way to the builder, which is local to this one.
void BuildMainMenuScreen(Node* root) { BuildMainMenu(root); }

}  // namespace coinpath
