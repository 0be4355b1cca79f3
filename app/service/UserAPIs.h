// The account part of the web-service client: sign-up, sign-in, password reset, the profile of a
// platform sign-in, the push id, removing the account's data, and the start-up country lookup.
// Every operation changes the save record only on an accepted answer.
#pragma once

#include <functional>
#include <string>

namespace coinpath {

class API_Handler;

// What the account operations ask of the main menu, which registers itself as the App's instance
// while it exists.
class AccountMenu {
 public:
  virtual ~AccountMenu() = default;
  // Seat record 0 takes the saved user name; the welcome text and the multiplayer nickname follow.
  virtual void PlayerNameChanged() = 0;
  // After a platform sign-in: the multiplayer button usable, sign-in hidden, sign-out shown, and
  // the profile picture downloaded.
  virtual void ShowPlatformProfile() = 0;
};

class UserAPIs {
 public:
  using ReasonCallback = std::function<void(bool success, std::string reason)>;
  using BoolCallback = std::function<void(bool success)>;

  UserAPIs() = default;
  explicit UserAPIs(API_Handler* handler) : handler_(handler) {}
  virtual ~UserAPIs() = default;
  static UserAPIs* instance();

  // The reason is "" on success, the whole reply when the service refused, and the transport's
  // text ("Cannot connect to destination host") when the request failed.
  virtual void CreateUser(ReasonCallback onSuccess, std::string username, std::string email, std::string password);
  virtual void Login(std::string _email, std::string _password, ReasonCallback onSuccess);
  virtual void ResetPassword(std::string _email, BoolCallback onSuccess);
  virtual void UserData(BoolCallback onSuccess = {});
  virtual void UpdateOneSignalID(std::string onesignal_ID, BoolCallback onSuccess = {});
  virtual void DeleteData(BoolCallback onSuccess);
  // Trades the one-time code of a platform sign-in link for the session token of `userID`. The
  // callback hears true only when the service accepted the code for exactly that user; the save
  // record is not changed here (the deep-link receiver does that).
  virtual void SignInWithCode(int userID, std::string code, BoolCallback onSuccess);
  // Asks the country lookup for the caller's two-letter code and saves it; no callback on failure.
  virtual void CountryCode(BoolCallback _callback);

  std::string url = "tamsa/home/";
  ReasonCallback createUserCallback;
  ReasonCallback loginCallback;
  BoolCallback recoveryCallback;
  BoolCallback userDataCallback;
  BoolCallback updateOneSignalIDCallback;
  BoolCallback deleteDataCallback;
  BoolCallback signInCodeCallback;
  BoolCallback countryCodeCallback;
  std::string _tempEmail;
  std::string _tempUsername;

 private:
  void SignedIn(int userID, const std::string& name, const std::string& email);
  API_Handler* handler_ = nullptr;
};

}  // namespace coinpath
