// The intro's layout (1920 × 1080 reference units, authored left to right and mirrored for
// Arabic) and the "Intro" screen.
#include "avatar/CharacterPartSet.h"
#include "avatar/CharacterSet.h"
#include "avatar/NewCustomizeCharacterWindow.h"
#include "avatar/Swipeble.h"
#include "events/Window.h"
#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "localisation/LocalizedWidgets.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "service/SaveLoad.h"
#include "shell/IntroMenu.h"
#include "shell/LanguageMirror.h"
#include "shell/MenuScenery.h"
#include "shell/PersistentServices.h"
#include "presentation/UITween_Element.h"

namespace coinpath {

namespace {

using namespace ui;

// The swipe area of the name step: a swipe to the right goes back to the character.
class Intro_Draggable : public Swipeble {
 protected:
  // Acts on a negative distX beyond the minimum range: if that range were 100, -150 would go back,
  // while -60 and 150 would do nothing. IntroMenu ignores the call outside the name step.
  void DoneSwiping(float distX, float) override {
    if (distX < -swipingMinRangeX)
      if (auto* intro = IntroMenu::instance()) intro->SwipedBack();
  }
};

// A plain window that only switches on and off (the profile panel and the name step).
class IntroWindow : public Window {};

// The IntroWindow component is what IntroMenu finds when it asks this node for a Window. The
// caller owns the node until it passes it to AddChild.
std::unique_ptr<Node> PlainWindow(const std::string& name) {
  auto w = NewWindowSurface(name, 0, UiTweenType::Popup, false);
  w->AddComponent<IntroWindow>();
  return w;
}

void Standing(Node* parent, const std::string& name, std::array<int, 10> parts, int colour, float size, Vec2 at) {
  MakeImage(parent, name + "Spot", "spotlight", {size * 1.05f, size * 0.32f}, {at.x, at.y - size * 0.42f})->raycastTarget =
      false;
  CharacterSet* c = MakeScreenCharacter(parent, name, size, at);
  c->SetCharacter(parts, colour);
  // The figure is decoration, so its part images must not take touches meant for the controls.
  for (CharacterPartSet* p : c->Parts())
    if (p->image) p->image->raycastTarget = false;
  // The tween is put on the figure's own node; the spotlight is a separate child of the parent and
  // is not animated.
  Animate(c->node(), UiElementTweenType::Hover, 6);
}

// The node names are a contract: IntroMenu looks up "BG" and "BG/State7/Welcome", and the loop at
// the end builds the "State" names from their numbers.
void BuildScenes(Node* canvas) {
  Node* bg = MakeRect(canvas, "BG", {0, 0});
  bg->transform.rect.Stretch();
  bg->AddComponent<BackgroundAnimator>();

  Node* s1 = MakeRect(bg, "State1", {0, 0});
  s1->transform.rect.Stretch();
  MakeImage(s1, "Logo", "logo_coinpath", {760, 220}, {0, 360})->raycastTarget = false;
  Standing(s1, "Lina", {3, 5, 1}, 1, 260, {-640, -250});
  Standing(s1, "Omar", {12, 21, 24}, 3, 240, {640, -260});

  Node* s2 = MakeRect(bg, "State2", {0, 0});
  s2->transform.rect.Stretch();
  MakeImage(s2, "Tree", "money_tree", {360, 360}, {-560, -140})->raycastTarget = false;
  MakeImage(s2, "Coins", "coins_stack", {340, 250}, {560, -240})->raycastTarget = false;
  Text* ready = MakeKeyText(s2, "Text", "intro_ready", 72, {1200, 200}, {0, 200});
  ready->bold = true;
  Animate(ready->node(), UiElementTweenType::Popup, 1.2f, RepeatType::Once);

  // Left empty because the character step shows its own window over the background.
  Node* s3 = MakeRect(bg, "State3", {0, 0});
  s3->transform.rect.Stretch();

  Node* s7 = MakeRect(bg, "State7", {0, 0});
  s7->transform.rect.Stretch();
  MakeImage(s7, "Spot", "spotlight", {620, 190}, {0, -260})->raycastTarget = false;
  CharacterSet* me = MakeScreenCharacter(s7, "Character", 520, {0, -40});
  me->SetCharacter(0);
  Text* welcome = MakeText(s7, "Welcome", "", 76, {1400, 140}, {0, 360});  // filled when the greeting starts
  welcome->bold = true;
  // Scenes start switched off. Numbers 4 to 6 have no node here, so the loop looks each one up and
  // skips those it doesn't find.
  for (int i = 1; i <= 7; ++i)
    if (Node* scene = bg->FindOrNull("State" + std::to_string(i))) scene->SetActive(false);
}

void BuildLanguagePanel(Node* canvas) {
  Node* panel = MakePanel(canvas, "LanguagePanel", {980, 460}, {0, -170});
  MakeImage(panel, "Icon", "icon_language", {110, 110}, {0, 160})->raycastTarget = false;
  // Written out in both languages, not taken from a text key, because the user has not chosen a
  // language yet.
  Text* title = MakeText(panel, "Title", "اختر لغتك  •  Choose your language", 44, {900, 80}, {0, 60});
  title->bold = true;
  Button* ar = MakeButton(panel, "Arabic", "العربية", {380, 130}, {-210, -110}, "button_green");
  Button* en = MakeButton(panel, "English", "English", {380, 130}, {210, -110}, "button_blue");
  // Looks the intro up at the tap, since the IntroMenu component is added after this panel is
  // built.
  ar->onClick.AddListener([] {
    if (auto* intro = IntroMenu::instance()) intro->ChooseLanguage("arabic");
  });
  en->onClick.AddListener([] {
    if (auto* intro = IntroMenu::instance()) intro->ChooseLanguage("english");
  });
}

void BuildNameStep(Node* panel) {
  Node* step = panel->AddChild(PlainWindow("ProfileName"));
  Node* swipeArea = MakeRect(step, "SwipeArea", {0, 0});
  swipeArea->transform.rect.Stretch();
  // A nearly invisible image over the whole step gives swipes something to land on. Unlike the
  // decorative images, it keeps its raycastTarget setting.
  auto* catcher = swipeArea->AddComponent<ui::Image>();
  catcher->color = {1, 1, 1, 0.01f};
  swipeArea->AddComponent<Intro_Draggable>();

  Node* card = MakeWindowCard(step, "Panel", {1000, 600}, {0, -20});
  InputField* name = MakeInputField(card, "Name", Tr("name_hint"), {720, 110}, {0, 150});
  name->characterLimit = 16;
  MakeKeyText(card, "Question", "gender_question", 40, {860, 70}, {0, 40});
  // Each row holds the node name, the text key and the button sprite. The node name is also the
  // value ChooseGender compares, so renaming one here makes that choice unrecognised there.
  const char* genders[3][3] = {{"Boy", "gender_boy", "button_blue"},
                               {"Girl", "gender_girl", "button_orange"},
                               {"Skip", "gender_skip", "button_cream"}};
  std::vector<Button*> buttons;
  for (int i = 0; i < 3; ++i) {
    // The centres fall at -290, 0 and 290; with a width of 270 that leaves gaps of 20.
    Button* b = MakeKeyButton(card, genders[i][0], genders[i][1], {270, 110},
                              {-290.0f + 290.0f * static_cast<float>(i), -90}, genders[i][2]);
    const std::string gender = genders[i][0];
    FollowReadingDirection(b->node());
    // The field starts empty, so the choices stay disabled until onValueChanged sees a name that
    // isn't blank.
    b->interactable = false;
    // The name is stored first because ChooseGender ends the step and starts the match. `gender`
    // is captured as a copy, as the listener outlives the loop.
    b->onClick.AddListener([name, gender] {
      if (auto* intro = IntroMenu::instance()) {
        intro->KeepProfileName(name->text());
        intro->ChooseGender(gender);
      }
    });
    buttons.push_back(b);
  }
  // The button list is copied into the listener, which outlives this function. Blank means empty
  // or spaces alone: "  " disables the buttons and " Al" enables them. The text is not trimmed.
  name->onValueChanged.AddListener([buttons](const std::string& text) {
    bool blank = text.find_first_not_of(' ') == std::string::npos;
    for (Button* b : buttons) b->interactable = !blank;
  });
  // Submitting skips the gender question. It bypasses the buttons, so it needs its own blank
  // check.
  name->onSubmit.AddListener([](const std::string& text) {
    if (text.find_first_not_of(' ') == std::string::npos) return;
    if (auto* intro = IntroMenu::instance()) intro->FinishProfileName(text);
  });
  Node* back = MakeRect(card, "SwipeBack", {860, 70}, {0, -220});
  Text* hint = MakeKeyText(back, "Text", "swipe_back_hint", 30, {760, 60}, {40, 0});
  hint->color = Color::FromHex("#6B7796");
  MakeImage(back, "Arrow", "hint_swipe", {70, 70}, {-400, 0})->raycastTarget = false;
}

// Builds the subtree that IntroMenu::FindPanels walks by name, so "IntroPanel", "ProfilePanel",
// "Misc", "Title" and "Dots" must match the paths there.
void BuildProfilePanel(Node* canvas) {
  Node* intro = MakeRect(canvas, "IntroPanel", {0, 0});
  intro->transform.rect.Stretch();
  Node* panel = intro->AddChild(PlainWindow("ProfilePanel"));
  auto customize = BuildNewCustomizeCharacterWindow(false);
  panel->AddChild(std::move(customize));
  BuildNameStep(panel);
  Node* misc = MakeRect(panel, "Misc", {0, 0});
  misc->transform.rect.Stretch();
  Node* plate = MakePanel(misc, "TitlePlate", {900, 110}, {0, 480}, "panel_white");
  // The title plate and text let touches through, so they don't block the windows of the panel.
  plate->GetComponent<ui::Image>()->raycastTarget = false;
  Text* title = MakeText(misc, "Title", "", 52, {860, 100}, {0, 480});
  title->bold = true;
  title->raycastTarget = false;
  // The dots sit at x = -30 and 30. The first starts selected, which matches the character step
  // that is shown first.
  Node* dots = MakeRect(misc, "Dots", {120, 50}, {0, -505});
  for (int i = 0; i < 2; ++i)
    MakeImage(dots, "Dot" + std::to_string(i), i == 0 ? "dot_selected" : "dot_inactive", {44, 44},
              {-30.0f + 60.0f * static_cast<float>(i), 0})
        ->raycastTarget = false;
}

void BuildIntro(Node* root) {
  // The services come first because the builders below already translate text, such as the name
  // hint.
  PersistentServices::Ensure();
  Node* canvas = MakeCanvas(root, "IntroCanvas");
  canvas->AddComponent<CanvasAutoScaler>();
  BuildMenuScenery(canvas);
  BuildScenes(canvas);
  BuildLanguagePanel(canvas);
  BuildProfilePanel(canvas);
  Node* logo = MakeImage(canvas, "ZEMO Logo", "zemo_logo", {240, 96}, {-150, -70})->node();
  // Anchored to the top right corner, so the position (-150, -70) is measured from there. The logo
  // stays hidden until IntroMenu has checked the edition.
  logo->transform.rect.anchorMin = logo->transform.rect.anchorMax = {1, 1};
  logo->GetComponent<ui::Image>()->raycastTarget = false;
  logo->SetActive(false);
  FollowReadingDirection(logo);
  // Added last and on the canvas itself: IntroMenu searches below its own node, and by now the
  // whole tree exists.
  canvas->AddComponent<IntroMenu>();
}

}  // namespace

void BuildIntroScreen(Node* root) { BuildIntro(root); }

namespace {
// The constructor of this namespace-scope object registers the builder under the scene name, with
// no explicit call needed.
const ScreenRegistration kIntro(SaveLoad::IntroSceneName, BuildIntroScreen);
}  // namespace

}  // namespace coinpath
