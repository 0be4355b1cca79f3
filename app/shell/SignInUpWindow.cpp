// Sign-in, sign-up and password reset.
#include "shell/SignInUpWindow.h"

#include "events/WindowLayout.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ui/Build.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "service/SaveLoad.h"
#include "service/UserAPIs.h"
#include "shell/LanguageMirror.h"
#include "shell/MainMenu.h"
#include "shell/MenuWindows.h"
#include "shell/OnlineSeams.h"

namespace coinpath {

namespace {



// Keeps the account form's state in strings and two flags, and turns button presses into requests.
// When a field's input ends, a Submit method checks it, stores or clears the matching string, and
// calls CheckButtons, which reads those strings alone. isRecovery and isSignIn decide which string
// and error line a check works on, so the methods that change panels must keep them in step with
// what is visible. Requests go through UserAPIs; their callbacks hand over to MainMenu, show an
// error line, or end here in NoInternet. BuildSignInUpWindow makes the nodes whose paths
// AfterAwake looks up.
void NoInternet() {
  if (auto* menu = MainMenu::instance()) menu->ShowMessage("no_internet_connection");
}

}  // namespace

bool SignInUpWindow::IsEmailValid(const std::string& _email) {
  // A local part, one at sign and a domain with a dot inside it; no spaces or control characters.
  if (_email.empty() || _email.size() > 254) return false;
  // Read as unsigned, the bytes of non-ASCII UTF-8 letters are 0x80 or more and pass; as signed
  // chars they could be negative and count as control characters.
  for (unsigned char c : _email)
    if (c <= 0x20 || c == 0x7f) return false;
  size_t at = _email.find('@');
  // The test for npos has to come first, as the search for a second at sign starts from at + 1.
  if (at == std::string::npos || at == 0 || _email.find('@', at + 1) != std::string::npos) return false;
  std::string domain = _email.substr(at + 1);
  size_t dot = domain.find('.');
  return !domain.empty() && dot != std::string::npos && dot > 0 && domain.back() != '.' &&
         domain.find("..") == std::string::npos;
}

// Finds the children by path and connects their events. A renamed child gives no build error, so
// these paths and the names in BuildSignInUpWindow must change together.
void SignInUpWindow::AfterAwake() {
  Node* panel = node()->FindOrNull("Panel");
  // Without the panel the pointers stay null and no event is connected.
  if (!panel) return;
  auto window = [&](const char* path) { return At<Window>(panel, path); };
  signInWindow = window("SignIn");
  signUpWindow = window("SignUp");
  recoveryWindow = window("Recovery");
  emailSignInText = At<ui::InputField>(panel, "SignIn/Email");
  passwordSignInText = At<ui::InputField>(panel, "SignIn/Password");
  usernameSignUpText = At<ui::InputField>(panel, "SignUp/Username");
  emailSignUpText = At<ui::InputField>(panel, "SignUp/Email");
  passwordSignUpText = At<ui::InputField>(panel, "SignUp/Password");
  emailRecoveryText = At<ui::InputField>(panel, "Recovery/EnterEmail/Email");
  errorEmailSignInText = At<ui::Text>(panel, "SignIn/ErrorEmail");
  errorPasswordSignInText = At<ui::Text>(panel, "SignIn/ErrorPassword");
  errorUsernameSignUpText = At<ui::Text>(panel, "SignUp/ErrorUsername");
  errorEmailSignUpText = At<ui::Text>(panel, "SignUp/ErrorEmail");
  errorPasswordSignUpText = At<ui::Text>(panel, "SignUp/ErrorPassword");
  errorEmailRecoveryText = At<ui::Text>(panel, "Recovery/EnterEmail/ErrorEmail");
  emailRecoveryConfirmationText = At<ui::Text>(panel, "Recovery/DoneMessage/Email");
  enterEmail = panel->FindOrNull("Recovery/EnterEmail");
  doneMessage = panel->FindOrNull("Recovery/DoneMessage");
  signInButton = At<ui::Button>(panel, "SignIn/SignInButton");
  signUpButton = At<ui::Button>(panel, "SignUp/SignUpButton");
  resetPasswordButton = At<ui::Button>(panel, "Recovery/EnterEmail/ResetButton");

  // The text passed by the event is dropped, because the Submit methods read it from the field
  // themselves.
  auto onEnd = [](ui::InputField* field, std::function<void()> f) {
    if (field) field->onEndEdit.AddListener([f](const std::string&) { f(); });
  };
  onEnd(emailSignInText, [this] { SubmitEmail(emailSignInText); });
  onEnd(emailSignUpText, [this] { SubmitEmail(emailSignUpText); });
  onEnd(emailRecoveryText, [this] { SubmitEmail(emailRecoveryText); });
  onEnd(passwordSignInText, [this] { SubmitPassword(passwordSignInText); });
  onEnd(passwordSignUpText, [this] { SubmitPassword(passwordSignUpText); });
  onEnd(usernameSignUpText, [this] { SubmitUsername(usernameSignUpText); });
  // A button that is not in the layout is skipped.
  auto press = [&](const char* path, std::function<void()> f) {
    if (auto* b = At<ui::Button>(panel, path)) b->onClick.AddListener(std::move(f));
  };
  press("SignIn/SignInButton", [this] { SignIn(); });
  press("SignUp/SignUpButton", [this] { SignUp(); });
  press("SignIn/Switch", [this] { SwitchWindow(); });
  press("SignUp/Switch", [this] { SwitchWindow(); });
  press("SignIn/ForgotPassword", [this] { ShowForgotPasswordPanel(); });
  press("Recovery/EnterEmail/ResetButton", [this] { ForgotPassword(); });
  // Going back is a full Show: it clears isRecovery, hides the reset panel and empties the
  // passwords.
  press("Recovery/Back", [this] { Show(); });
  press("SignIn/Platform", [] {
    if (auto* menu = MainMenu::instance()) menu->LogInWithQuorvi();
  });
  press("Close", [] {
    if (auto* menu = MainMenu::instance()) menu->ChangeWindow(menu->mainWindow);
  });
}

// Covers the sign-in and sign-up lines; the reset panel's line is hidden by
// ShowForgotPasswordPanel.
void SignInUpWindow::HideSignErrors() {
  for (ui::Text* t : {errorEmailSignInText, errorPasswordSignInText, errorUsernameSignUpText, errorEmailSignUpText,
                      errorPasswordSignUpText})
    HideError(t);
}

// The stored strings and the visible fields are emptied together. If only the fields were,
// CheckButtons would still find a password and leave the button usable over an empty field.
void SignInUpWindow::EmptyPasswords() {
  passwordSignIn.clear();
  passwordSignUp.clear();
  for (ui::InputField* f : {passwordSignInText, passwordSignUpText})
    if (f) f->SetText("", false);
}

// Starts on the sign-in panel whatever was shown before. E-mails stored earlier stay, but the
// passwords are dropped, so signing in needs the password entered again.
void SignInUpWindow::Show() {
  Window::Show();
  if (!Blank(SaveLoad::gameData().username)) {
    // The saved name goes into the string as well as the field, since CheckButtons and SignUp read
    // the string.
    username = SaveLoad::gameData().username;
    if (usernameSignUpText) usernameSignUpText->SetText(username, false);
  }
  EmptyPasswords();
  HideSignErrors();
  for (ui::Button* b : {signInButton, signUpButton, resetPasswordButton})
    if (b) b->interactable = false;
  isSignIn = true;
  isRecovery = false;
  // When the sign-in panel is not showing, one of the other two may be, so both are hidden before
  // it comes up.
  if (!(signInWindow && signInWindow->IsCanvasEnabled())) {
    if (signUpWindow) signUpWindow->Hide();
    if (recoveryWindow) recoveryWindow->Hide();
  }
  if (signInWindow) signInWindow->Show();
  CheckButtons();
}

void SignInUpWindow::SwitchWindow() {
  // The flag is turned first: the lines below choose the panel by it, and so do later calls of
  // SubmitEmail and SubmitPassword.
  isSignIn = !isSignIn;
  if (signInWindow) isSignIn ? signInWindow->Show() : signInWindow->Hide();
  if (signUpWindow) isSignIn ? signUpWindow->Hide() : signUpWindow->Show();
  EmptyPasswords();
  HideSignErrors();
  CheckButtons();
}

// The field gives only the text; where the result goes is chosen by the flags. A bad address
// clears the stored one, so an earlier good address cannot keep the button usable.
void SignInUpWindow::SubmitEmail(ui::InputField* inputField) {
  const std::string email = inputField ? inputField->text() : "";
  // isRecovery is asked first because isSignIn is still true while the reset panel is up.
  ui::Text* line = isRecovery ? errorEmailRecoveryText : isSignIn ? errorEmailSignInText : errorEmailSignUpText;
  std::string& stored = isRecovery ? emailRecovery : isSignIn ? emailSignIn : emailSignUp;
  if (!IsEmailValid(email)) {
    Debug::LogWarning("InvalidEmail");
    ShowError(line, "incorrect_email");
    stored.clear();
  } else {
    stored = email;
    HideError(line);
  }
  CheckButtons();
}

// Takes passwords of 6 bytes or more: "abcde" has 5, so it shows the error and clears the stored
// password. The length is counted in bytes, so a non-ASCII letter counts more than once.
void SignInUpWindow::SubmitPassword(ui::InputField* inputField) {
  const std::string password = inputField ? inputField->text() : "";
  ui::Text* line = isSignIn ? errorPasswordSignInText : errorPasswordSignUpText;
  std::string& stored = isSignIn ? passwordSignIn : passwordSignUp;
  if (password.size() < 6) {
    Debug::LogWarning("InvalidPassword");
    ShowError(line, "incorrect_password");
    stored.clear();
  } else {
    stored = password;
    HideError(line);
  }
  CheckButtons();
}

// Needs at least 2 bytes. No flag is consulted, as only the sign-up panel has a user name.
void SignInUpWindow::SubmitUsername(ui::InputField* inputField) {
  const std::string name = inputField ? inputField->text() : "";
  if (name.size() < 2) {
    Debug::LogWarning("InvalidUsername");
    ShowError(errorUsernameSignUpText, "incorrect_username");
    username.clear();
  } else {
    username = name;
    HideError(errorUsernameSignUpText);
  }
  CheckButtons();
}

// Relies on the Submit methods clearing a string when its input is refused, so a filled string
// stands for accepted input. It must be called after each change to these strings or the buttons
// show an old state.
void SignInUpWindow::CheckButtons() {
  if (signInButton) signInButton->interactable = !Blank(emailSignIn) && !Blank(passwordSignIn);
  if (signUpButton) signUpButton->interactable = !Blank(emailSignUp) && !Blank(passwordSignUp) && !Blank(username);
  if (resetPasswordButton) resetPasswordButton->interactable = !Blank(emailRecovery);
}

void SignInUpWindow::SignIn() {
  UserAPIs* api = UserAPIs::instance();
  if (!api) return NoInternet();
  // The answer can come after the window is gone, so the callback holds a weak reference and tests
  // it before it touches any member.
  Weak<Component> self = this;
  api->Login(emailSignIn, passwordSignIn, [self, this](bool success, std::string reason) {
    if (!self) return;
    if (success) {
      MultiplayerSession::NickName(SaveLoad::gameData().username);
      passwordSignIn.clear();
      if (auto* menu = MainMenu::instance()) menu->SignInSuccess();
    } else if (reason == HttpClient::kCannotConnect) {
      NoInternet();
    } else {
      // Both lines are shown because a refusal is not traced to one of the two fields.
      ShowError(errorEmailSignInText, "check_email");
      ShowError(errorPasswordSignInText, "check_password");
    }
  });
}

// Sends the three stored strings and, on success, puts the name in the save record before the menu
// is told.
void SignInUpWindow::SignUp() {
  UserAPIs* api = UserAPIs::instance();
  if (!api) return NoInternet();
  Weak<Component> self = this;
  // A copy is kept because the user can edit the name while the request runs; the name saved must
  // be the one that was sent.
  const std::string name = username;
  api->CreateUser(
      [self, this, name](bool success, std::string reason) {
        if (!self) return;
        if (success) {
          SaveLoad::gameData().username = name;
          SaveLoad::Save();
          MultiplayerSession::NickName(name);
          passwordSignUp.clear();
          if (auto* menu = MainMenu::instance()) menu->SignedUp();
        } else if (reason == HttpClient::kCannotConnect) {
          NoInternet();
        } else {
          ShowError(errorEmailSignUpText, "email_exists");
        }
      },
      username, emailSignUp, passwordSignUp);
}

void SignInUpWindow::ShowForgotPasswordPanel() {
  // A reset that succeeded earlier left the confirmation showing and the entry part hidden, so
  // both are put back.
  if (doneMessage) doneMessage->SetActive(false);
  if (enterEmail) enterEmail->SetActive(true);
  // From here SubmitEmail writes to emailRecovery. isSignIn is left as it is, and Show clears this
  // flag again.
  isRecovery = true;
  if (signInWindow) signInWindow->Hide();
  if (recoveryWindow) recoveryWindow->Show();
  HideError(errorEmailRecoveryText);
  CheckButtons();
}

// Sends the stored address, not the field's current text. A session that is not ready is reported
// in the same way as a missing service.
void SignInUpWindow::ForgotPassword() {
  if (Blank(emailRecovery)) return;
  UserAPIs* api = UserAPIs::instance();
  if (!MultiplayerSession::Ready() || !api) return NoInternet();
  // Keeps a second press from sending another request while this one is under way; a failure makes
  // the button usable again.
  if (resetPasswordButton) resetPasswordButton->interactable = false;
  Weak<Component> self = this;
  api->ResetPassword(emailRecovery, [self, this](bool success) {
    if (self) ForgotPasswordCallback(success);
  });
}

// Success swaps the entry part for the confirmation with the address; failure leaves the entry
// part up so the user can try again.
void SignInUpWindow::ForgotPasswordCallback(bool success) {
  if (success) {
    if (emailRecoveryConfirmationText) emailRecoveryConfirmationText->text = emailRecovery;
    if (enterEmail) enterEmail->SetActive(false);
    if (doneMessage) doneMessage->SetActive(true);
    return;
  }
  // Shown on the reset panel too: the sign-in panel is hidden while the reset panel is up.
  ShowError(errorEmailSignInText, "check_email");
  ShowError(errorEmailRecoveryText, "check_email");
  if (resetPasswordButton) resetPasswordButton->interactable = true;
}

// --- layout ----------------------------------------------------------------------------------

namespace {

using namespace ui;

InputField* Field(Node* panel, const std::string& name, const std::string& hintKey, float y,
                  InputField::ContentType type) {
  InputField* f = MakeInputField(panel, name, Tr(hintKey), {720, 96}, {0, y});
  f->contentType = type;
  // The 100 for fields other than passwords is below the 254 that IsEmailValid accepts, so the
  // field's limit is met first.
  f->characterLimit = type == InputField::ContentType::Password ? 128 : 100;
  return f;
}

// Makes an error line that starts empty and inactive and does not catch touches.
Text* ErrorLine(Node* panel, const std::string& name, float y) {
  Text* t = MakeText(panel, name, "", 28, {720, 40}, {0, y}, Palette::Loss);
  t->raycastTarget = false;
  FollowReadingDirection(t->node(), false)->sideTexts.push_back(t);
  t->node()->SetActive(false);
  return t;
}

Text* Title(Node* panel, const std::string& key) {
  Text* t = MakeKeyText(panel, "Title", key, 56, {800, 90}, {0, 300});
  t->bold = true;
  return t;
}

Node* Subpanel(Node* card, const std::string& name) { return MakeMenuWindow(card, name); }

Button* LinkButton(Node* panel, const std::string& name, const std::string& key, Vec2 size, Vec2 at) {
  Button* b = MakeKeyButton(panel, name, key, size, at, "button_cream");
  return b;
}

}  // namespace

// Builds the card with its three panels.
Node* BuildSignInUpWindow(Node* parent) {
  Node* w = parent->AddChild(NewWindowSurface("SignInUpWindow", 0.45f, UiTweenType::Popup, true));
  Node* card = MakeWindowCard(w, "Panel", {1040, 860});
  Button* close = MakeButton(card, "Close", "", {96, 96}, {450, 360}, "button_orange");
  // The icon lies over the button and must not take the touch meant for it.
  MakeImage(close->node(), "Icon", "icon_close_round", {70, 70})->raycastTarget = false;
  FollowReadingDirection(close->node());
  using CT = InputField::ContentType;

  Node* in = Subpanel(card, "SignIn");
  Title(in, "sign_in_title");
  // Each error line sits 70 below its field, and the next field 140 below the last: 170 and 100,
  // then 30 and -40.
  Field(in, "Email", "email_hint", 170, CT::EmailAddress);
  ErrorLine(in, "ErrorEmail", 100);
  Field(in, "Password", "password_hint", 30, CT::Password);
  ErrorLine(in, "ErrorPassword", -40);
  MakeKeyButton(in, "SignInButton", "sign_in", {420, 110}, {-170, -120}, "button_green");
  LinkButton(in, "ForgotPassword", "forgot_password", {300, 110}, {220, -120});
  LinkButton(in, "Switch", "no_account", {720, 90}, {0, -240});
  MakeKeyButton(in, "Platform", "sign_in_platform", {720, 90}, {0, -345}, "button_blue");
  // These two share a row off centre, at x -170 and 220, so they have to follow the reading
  // direction; the panel's other controls are at x 0.
  FollowReadingDirection(in->Find("SignInButton"));
  FollowReadingDirection(in->Find("ForgotPassword"));

  Node* up = Subpanel(card, "SignUp");
  Title(up, "sign_up_title");
  // Three fields have to fit here, so the spacing is tighter than for sign-in: 128 from field to
  // field (200, 72, -56) and 62 down to the error line.
  Field(up, "Username", "username_hint", 200, CT::Standard);
  ErrorLine(up, "ErrorUsername", 138);
  Field(up, "Email", "email_hint", 72, CT::EmailAddress);
  ErrorLine(up, "ErrorEmail", 10);
  Field(up, "Password", "password_hint", -56, CT::Password);
  ErrorLine(up, "ErrorPassword", -118);
  MakeKeyButton(up, "SignUpButton", "sign_up", {720, 110}, {0, -205}, "button_green");
  LinkButton(up, "Switch", "have_account", {720, 90}, {0, -330});

  Node* rec = Subpanel(card, "Recovery");
  Title(rec, "reset_title");
  Node* enter = MakeRect(rec, "EnterEmail", {900, 600}, {0, -40});
  MakeKeyText(enter, "Text", "reset_text", 36, {800, 110}, {0, 200});
  Field(enter, "Email", "email_hint", 80, CT::EmailAddress);
  ErrorLine(enter, "ErrorEmail", 12);
  MakeKeyButton(enter, "ResetButton", "reset_password", {520, 110}, {0, -90}, "button_green");
  // Takes the same place and size as EnterEmail, so only one of the two may be active at a time.
  Node* done = MakeRect(rec, "DoneMessage", {900, 600}, {0, -40});
  MakeKeyText(done, "Text", "reset_sent", 36, {800, 110}, {0, 160});
  Text* address = MakeText(done, "Email", "", 40, {800, 80}, {0, 60}, Palette::Gain);
  address->bold = true;
  done->SetActive(false);
  // A child of the panel itself, not of EnterEmail, so it stays usable when the confirmation is
  // shown.
  LinkButton(rec, "Back", "back", {360, 96}, {0, -330});

  // Added last, so that the children exist when AfterAwake looks for them.
  w->AddComponent<SignInUpWindow>();
  return w;
}

}  // namespace coinpath
