// The "Gallery" screen: every widget of the interface kit, a window sliding in and out, the
// element animations and texts in the current language with colours and inline sprites. It is
// the kit's living catalogue and the picture reviews look at (coinpath --screen Gallery).
#include <memory>
#include <string>

#include "localisation/LocalizationManager.h"
#include "localisation/LocalizedWidgets.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "presentation/AudioManager.h"
#include "presentation/UITween_Element.h"
#include "presentation/UITween_Window.h"

namespace coinpath {

namespace {

using namespace ui;

// A text that follows the language.
Text* Localized(Text* t, const std::string& key) {
  // The component keeps the key for the language, and the text is also filled at once so it is
  // there from the start.
  auto* lt = t->node()->AddComponent<LocalizedText>();
  lt->key = key;
  t->text = Tr(key);
  return t;
}

void Click() {
  PlaySFX(SFXType::Click);
}

// Slides the demonstration window in, keeps it a while, slides it out, again and again.
class GalleryWindowLoop : public Component {
 public:
  UITween_Window* tween = nullptr;

 protected:
  void Start() override { StartRoutine(Loop()); }

 private:
  // The waits add up to 4.5 seconds a round. The tween is used without a null check, so it has to
  // be assigned before the first wait ends.
  Routine Loop() {
    while (true) {
      co_await Wait(0.3);
      tween->PlayTweenIn();
      co_await Wait(3.2);
      tween->PlayTweenOut();
      co_await Wait(1.0);
    }
  }
};

Node* Column(Node* canvas, const std::string& name, float x, const std::string& titleKey, bool rtl) {
  // Right-to-left layouts swap the outer columns by negating x: -620 becomes 620, and the column
  // at 0 stays. Children are placed relative to the panel, so they move along.
  Node* panel = MakePanel(canvas, name, {580, 740}, {rtl ? -x : x, 40});
  Text* title = Localized(MakeText(panel, "Title", "", 44, {500, 70}, {0, 320}, Palette::Ink), titleKey);
  title->bold = true;
  return panel;
}

void BuildGallery(Node* root) {
  // Both managers are created only when missing, so the screen also works when opened on its own.
  // This comes before the first Tr and the first reading of the interface direction.
  if (!LocalizationManager::instance()) root->AddChild("LocalizationManager")->AddComponent<LocalizationManager>();
  if (!AudioManager::instance()) Templates::Instantiate(AudioManager::kTemplate, root);
  bool rtl = LocalizationManager::InterfaceIsArabic();
  auto align = rtl ? text::HAlign::Right : text::HAlign::Left;

  Node* canvas = MakeCanvas(root, "Canvas");
  canvas->AddComponent<CanvasAutoScaler>();
  auto* sky = canvas->AddComponent<ui::Image>();
  sky->color = Color::FromHex("#BFE6FA");
  MakeImage(canvas, "Cloud1", "cloud", {300, 150}, {-760, 420})->color.a = 0.9f;
  MakeImage(canvas, "Cloud2", "cloud", {220, 110}, {720, 445})->color.a = 0.8f;
  // The anchors set below span the bottom edge, so a width of 0 means the full canvas width. With
  // a height of 150 and its centre at 75, the strip stands on the bottom edge.
  Node* grass = MakeRect(canvas, "Grass", {0, 150}, {0, 75}, {0.5f, 0});
  grass->transform.rect.anchorMin = {0, 0};
  grass->transform.rect.anchorMax = {1, 0};
  grass->AddComponent<ui::Image>()->color = Color::FromHex("#9ED58B");

  Text* title = Localized(MakeText(canvas, "Title", "", 64, {1100, 100}, {0, 470}, Palette::Ink), "gallery_title");
  title->bold = true;
  auto* coin = MakeImage(canvas, "TitleCoin", "coin", {96, 96}, {rtl ? 600.0f : -600.0f, 470});
  coin->node()->AddComponent<Rotate>();

  // Buttons.
  Node* buttons = Column(canvas, "Buttons", -620, "gallery_buttons", rtl);
  const char* kinds[][2] = {{"play", "button_green"}, {"buy", "button_orange"}, {"save", "button_blue"}, {"cancel", "button_cream"}};
  // The four buttons stand at 215, 105, -5 and -115. The loop leaves y at -225, which is where the
  // disabled button goes.
  float y = 215;
  for (auto& k : kinds) {
    Button* b = MakeButton(buttons, std::string("Button_") + k[0], Tr(k[0]), {400, 96}, {0, y}, k[1]);
    Localized(b->node()->Find("Text")->GetComponent<Text>(), k[0]);
    b->onClick.AddListener(Click);
    y -= 110;
  }
  Button* disabled = MakeButton(buttons, "Button_Disabled", Tr("give"), {400, 96}, {0, y}, "button_green");
  disabled->interactable = false;
  auto* shake = MakeImage(buttons, "Star", "star", {90, 90}, {-150, -318});
  auto* shakeTween = shake->node()->AddComponent<UITween_Element>();
  shakeTween->tweenType = UiElementTweenType::Rotate;
  shakeTween->strength = 60;
  // The type has to be set before ResetCurve, which chooses by it. Rotate needs no curve: a
  // strength of 60 turns the star 60 degrees per second.
  shakeTween->ResetCurve();
  auto* hoverCoin = MakeImage(buttons, "HoverCoin", "coin", {84, 84}, {0, -318});
  auto* hover = hoverCoin->node()->AddComponent<UITween_Element>();
  hover->tweenType = UiElementTweenType::Hover;
  hover->strength = 14;
  // The curve swings between -1 and 1, so a strength of 14 moves the coin up to 14 units either
  // side of its place.
  hover->ResetCurve();
  auto* pop = MakeImage(buttons, "PopPig", "savings", {90, 90}, {150, -318});
  auto* popTween = pop->node()->AddComponent<UITween_Element>();
  popTween->tweenType = UiElementTweenType::Popup;
  popTween->ResetCurve();

  // Choices: toggles, a toggle group, a slider, a dropdown and fields.
  Node* choices = Column(canvas, "Choices", 0, "gallery_choices", rtl);
  auto* group = choices->AddComponent<ToggleGroup>();
  const char* colours[] = {"color_green", "color_orange", "color_blue"};
  for (int i = 0; i < 3; ++i) {
    // The x positions run -180, 0, 180 from left to right, and 180, 0, -180 in a right-to-left
    // layout, so the first colour is at the reading start.
    Toggle* t = MakeToggle(choices, std::string("Colour_") + colours[i], Tr(colours[i]), {178, 60},
                           {(rtl ? 180.0f : -180.0f) + (rtl ? -180.0f : 180.0f) * static_cast<float>(i), 250}, group);
    Text* label = t->node()->Find("Label")->GetComponent<Text>();
    label->fontSize = 26;
    label->enableAutoSizing = false;
    Localized(t->node()->Find("Label")->GetComponent<Text>(), colours[i]);
    // The box and the label swap sides inside the toggle, and the label is then aligned towards
    // the reading start.
    if (rtl) {
      MirrorHorizontally(t->node()->Find("Background"));
      MirrorHorizontally(t->node()->Find("Label"));
      label->alignment = align;
    }
    // The first colour is chosen before the listener is added, so building the screen makes no
    // click.
    if (i == 0) t->SetIsOn(true, false);
    t->onValueChanged.AddListener([](bool) { Click(); });
  }
  const char* switches[] = {"music", "sounds"};
  for (int i = 0; i < 2; ++i) {
    // The two switches stand at 165 and 85. They have no listener, so they show a state without
    // changing a setting.
    Toggle* t = MakeToggle(choices, std::string("Toggle_") + switches[i], Tr(switches[i]), {440, 80},
                           {0, 165 - 80.0f * static_cast<float>(i)});
    Localized(t->node()->Find("Label")->GetComponent<Text>(), switches[i]);
    t->SetIsOn(i == 0, false);
    if (rtl) {
      MirrorHorizontally(t->node()->Find("Background"));
      MirrorHorizontally(t->node()->Find("Label"));
      t->node()->Find("Label")->GetComponent<Text>()->alignment = align;
    }
  }
  Slider* slider = MakeSlider(choices, "Volume", {440, 64}, {0, 5});
  // The direction is set before the value, so that the value is placed from the correct end.
  slider->rightToLeft = rtl;
  slider->SetValue(0.7f, false);
  Dropdown* language = MakeDropdown(choices, "Language", {"العربية", "English"}, {440, 80}, {0, -80});
  // The index follows the order of the options, 0 for Arabic and 1 for English, and the listener
  // below relies on the same order. The value is set before that listener exists, since its scene
  // load would otherwise start while the screen is being built.
  language->SetValue(rtl ? 0 : 1, false);
  language->onValueChanged.AddListener([](int v) {
    if (auto* m = LocalizationManager::instance()) m->ChangeLanguage(v == 0 ? "arabic" : "english");
    // Mirrored positions and alignments are worked out once while building, so a new language
    // needs the whole screen built again, not just new texts.
    SceneManager::LoadScene("Gallery");
  });
  InputField* name = MakeInputField(choices, "Name", Tr("name_hint"), {440, 80}, {0, -170});
  Localized(name->placeholder->GetComponent<Text>(), "name_hint");
  name->SetText(rtl ? "سارة" : "Sara", false);
  InputField* password = MakeInputField(choices, "Password", Tr("password_hint"), {440, 80}, {0, -260});
  Localized(password->placeholder->GetComponent<Text>(), "password_hint");
  password->contentType = InputField::ContentType::Password;
  password->SetText("coins42", false);
  // Both the typed text and the hint are aligned, so the text doesn't jump to the other side when
  // typing starts.
  for (InputField* f : {name, password}) {
    f->textComponent->alignment = align;
    f->placeholder->GetComponent<Text>()->alignment = align;
  }

  // Texts: colours, inline sprites, mixed directions, wrapping and a fitted label; a list.
  Node* texts = Column(canvas, "Texts", 620, "gallery_texts", rtl);
  // Captures by reference, so it is only for use inside this function. It returns the text so that
  // callers can turn on fitting for their own line.
  auto line = [&](const std::string& key, float yy, float size, float height) {
    Text* t = Localized(MakeText(texts, "Text_" + key, "", size, {520, height}, {0, yy}), key);
    t->alignment = align;
    return t;
  };
  line("gallery_money_line", 225, 34, 120)->enableAutoSizing = true;
  line("gallery_price_line", 105, 34, 110)->enableAutoSizing = true;
  Text* para = line("mentor_introduction", -30, 30, 150);
  para->enableAutoSizing = true;
  // The paragraph may shrink from 30 down to 20, above the class's default minimum of 18, so a
  // long translation stays larger.
  para->fontSizeMin = 20;
  ScrollRect* list = MakeScrollView(texts, "List", {520, 200}, {0, -220});
  for (int i = 1; i <= 8; ++i) {
    // The caption is put together from a word and a localized number, so no single key could
    // refresh it; the scene reload after a language change does that. Odd items are cream, even
    // ones blue.
    Button* item = MakeButton(list->content, "Item" + std::to_string(i),
                              Tr("gallery_list_item") + " " + LocalizeNumbers::LocalizeNumber(i), {460, 64}, {0, 0},
                              i % 2 ? "button_cream" : "button_blue");
    item->onClick.AddListener(Click);
  }

  // The window that slides in and out over the bottom of the screen.
  Node* window = MakeRect(canvas, "Window", {880, 160}, {0, -452});
  window->AddComponent<Canvas>();
  window->AddComponent<GraphicRaycaster>();
  // Starts transparent, so the window isn't seen in place before its first slide in.
  window->AddComponent<CanvasGroup>()->alpha = 0;
  Node* frame = MakePanel(window, "Panel", {880, 160}, {0, 0}, "window_frame");
  Localized(MakeText(frame, "Text", "", 38, {640, 110}, {rtl ? -60.0f : 60.0f, -10}), "gallery_window_text");
  MakeImage(frame, "Wallet", "wallet", {96, 96}, {rtl ? 330.0f : -330.0f, -6});
  auto* tween = window->AddComponent<UITween_Window>();
  tween->tweenType = UiTweenType::SlideUp;
  tween->ResetCurve();
  tween->EditorHide();
  // Assigned right after the component is added, because the loop relies on it.
  window->AddComponent<GalleryWindowLoop>()->tween = tween;

  // Plays only if music is on in the settings; MusicPlay checks that itself.
  if (auto* audio = AudioManager::instance()) audio->MusicPlay(MusicType::MenuMusic);
}

// Ties the name to the builder when the program's static objects are set up. The language dropdown
// loads the screen by this same name, so the two have to match.
const ScreenRegistration kGallery("Gallery", BuildGallery);

}  // namespace

}  // namespace coinpath
