// The main menu's account window: sign in with e-mail and password, make an account with a user
// name, e-mail and password, or ask for a password-reset link. Fields are checked when their
// input ends; the action buttons are usable only with complete input, so nothing is sent before.
// Children: "Panel/SignIn" (Email, ErrorEmail, Password, ErrorPassword, SignInButton,
// ForgotPassword, Switch, Platform), "Panel/SignUp" (Username, ErrorUsername, Email, ErrorEmail,
// Password, ErrorPassword, SignUpButton, Switch), "Panel/Recovery" (EnterEmail/Email,
// EnterEmail/ErrorEmail, EnterEmail/ResetButton, DoneMessage/Email, Back), "Panel/Close".
#pragma once

#include <string>

#include "events/Window.h"

namespace coinpath {

namespace ui {
class Button;
class InputField;
class Text;
}  // namespace ui

class SignInUpWindow : public Window {
 public:
  static bool IsEmailValid(const std::string& _email);

  void Show() override;
  void SwitchWindow();
  void SubmitEmail(ui::InputField* inputField);
  void SubmitPassword(ui::InputField* inputField);
  void SubmitUsername(ui::InputField* inputField);
  void SignIn();
  void SignUp();
  void ShowForgotPasswordPanel();
  void ForgotPassword();
  void ForgotPasswordCallback(bool success);

  std::string emailSignIn, passwordSignIn;
  std::string emailSignUp, passwordSignUp, username;
  std::string emailRecovery;
  bool isSignIn = true;
  bool isRecovery = false;
  Window* signInWindow = nullptr;
  Window* signUpWindow = nullptr;
  Window* recoveryWindow = nullptr;
  ui::InputField *emailSignInText = nullptr, *passwordSignInText = nullptr, *usernameSignUpText = nullptr,
                 *emailSignUpText = nullptr, *passwordSignUpText = nullptr, *emailRecoveryText = nullptr;
  ui::Text *errorEmailSignInText = nullptr, *errorPasswordSignInText = nullptr, *errorUsernameSignUpText = nullptr,
           *errorEmailSignUpText = nullptr, *errorPasswordSignUpText = nullptr, *errorEmailRecoveryText = nullptr;
  ui::Text* emailRecoveryConfirmationText = nullptr;
  Node* enterEmail = nullptr;
  Node* doneMessage = nullptr;
  ui::Button *signInButton = nullptr, *signUpButton = nullptr, *resetPasswordButton = nullptr;

 protected:
  void AfterAwake() override;

 private:
  void CheckButtons();
  void HideSignErrors();
  void EmptyPasswords();
};

Node* BuildSignInUpWindow(Node* parent);

}  // namespace coinpath
