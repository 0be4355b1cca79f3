// Account requests and what their answers change in the save record.
#include "service/UserAPIs.h"

#include "localisation/LocalizationManager.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "protocol/ServiceDefaults.h"
#include "protocol/SignInCodeRecords.h"
#include "protocol/UserRecords.h"
#include "service/API_Handler.h"
#include "service/Reply.h"
#include "service/SaveLoad.h"
#include "shell/FirebaseManager.h"

namespace coinpath {

namespace {

// Carries out the account requests and writes what accepted answers bring into the save record.
// Each operation stores its callback in a member, sends a request and settles the outcome in the
// reply or error handler; CreateUser and Login share SignedIn, which saves the account and then
// tells the menu. Where the save record changes, it does so before the callback runs, so a
// callback can read the new values. A new request of the same kind replaces the callback of one
// still waiting, and without a handler nothing is sent or called.
AccountMenu* Menu() { return InstanceOf<AccountMenu>(); }

// Percent-encodes every byte outside the unreserved URL characters, so a token can stand in a
// query: "a b/" becomes "a%20b%2F", the space (0x20) giving the digits 2 and 0. The loop variable
// is unsigned because a negative char would index outside kHex for bytes above 127.
std::string UrlEncode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Before a LocalizationManager exists there is no current language to read, so the static GetLang
// answers instead.
std::string InterfaceLanguage() {
  auto* manager = LocalizationManager::instance();
  return manager ? manager->currentLanguage : LocalizationManager::GetLang();
}

// The size is tested first, so the two index reads stay inside the text. Only capitals pass: "SA"
// is accepted, "sa" and "" are not.
bool IsCountryCode(const std::string& code) {
  return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

// Waits until the main menu exists (the answer may come while the intro still shows), then
// shows the signed-in profile there.
Routine ShowProfileWhenMenuExists() {
  while (!Menu()) co_await Wait(0.2);
  // The menu is asked for again after the wait, and the name goes first, then the profile.
  Menu()->PlayerNameChanged();
  Menu()->ShowPlatformProfile();
}

}  // namespace

UserAPIs* UserAPIs::instance() { return InstanceOf<UserAPIs>(); }

// The common end of sign-up and login. The record is filled and saved before the menu is told,
// because PlayerNameChanged takes the saved user name. With no menu on screen that step is left
// out and the saved values remain for later.
void UserAPIs::SignedIn(int userID, const std::string& name, const std::string& email) {
  GameData& data = SaveLoad::gameData();
  data.userID = userID;
  data.username = name;
  data.email = email;
  data.onlineAccountReady = true;
  SaveLoad::Save();
  if (auto* menu = Menu()) menu->PlayerNameChanged();
}

void UserAPIs::CreateUser(ReasonCallback onSuccess, std::string username, std::string email, std::string password) {
  if (!handler_) return;
  // An empty name is replaced by the player name of seat 0; if there is no such seat it is sent
  // empty.
  if (username.empty())
    if (Player* seat = SaveLoad::GetPlayer(0)) username = seat->playerName;
  // The name and email are kept because the reply handler takes only the user id from the answer
  // and needs these two for SignedIn. They are stored after the fallback above, so the saved name
  // equals the one sent.
  _tempEmail = email;
  _tempUsername = username;
  createUserCallback = std::move(onSuccess);
  CreateUserRequest request{API_Handler::DeviceID(), username, email, password, InterfaceLanguage(), "v3.0"};
  handler_->Post(
      request, url + "create_user",
      [this](std::string text) {
        auto reply = ReadAccepted<CreateUserResponse>(text);
        if (!reply) {
          if (createUserCallback) createUserCallback(false, text);
          return;
        }
        SignedIn(reply->Result.user_id, _tempUsername, _tempEmail);
        Debug::Log("User Created Successfully. userID: " + std::to_string(reply->Result.user_id));
        // The account is already saved at this point, so the callback finds the new userID in the
        // save record. FirebaseManager::Check runs after it.
        if (createUserCallback) createUserCallback(true, "");
        FirebaseManager::Check();
      },
      [this](std::string error) {
        if (createUserCallback) createUserCallback(false, error);
      });
}

void UserAPIs::Login(std::string _email, std::string _password, ReasonCallback onSuccess) {
  if (!handler_) return;
  // Login takes the id and name from the reply but the email from here, the address the user
  // typed.
  _tempEmail = _email;
  loginCallback = std::move(onSuccess);
  handler_->Post(
      LoginRequest{_email, _password}, url + "login",
      [this](std::string text) {
        auto reply = ReadAccepted<LoginResponse>(text);
        if (!reply) {
          // A refusal passes on the whole reply text, while the error handler below passes on the
          // transport's text.
          if (loginCallback) loginCallback(false, text);
          return;
        }
        SignedIn(reply->Result.user_id, reply->Result.name, _tempEmail);
        Debug::Log("Login Successful! UserID: " + std::to_string(reply->Result.user_id));
        if (loginCallback) loginCallback(true, "");
        FirebaseManager::Check();
      },
      [this](std::string error) {
        Debug::Log("OnLoginFailure");
        if (loginCallback) loginCallback(false, error);
      });
}

void UserAPIs::ResetPassword(std::string _email, BoolCallback onSuccess) {
  if (!handler_) return;
  Debug::Log("ResetPasswordRequest(): " + _email);
  recoveryCallback = std::move(onSuccess);
  handler_->Post(
      ResetPasswordRequest{_email}, url + "restpass",
      [this](std::string text) {
        // The reply matters only as accepted or not; nothing from it is stored.
        if (recoveryCallback) recoveryCallback(ReadAccepted<ResetPasswordResponse>(text).has_value());
      },
      [this](std::string) {
        Debug::Log("OnResetPasswordFailure");
        if (recoveryCallback) recoveryCallback(false);
      });
}

void UserAPIs::UserData(BoolCallback onSuccess) {
  if (!handler_) return;
  userDataCallback = std::move(onSuccess);
  handler_->Post(
      UserDataRequest{SaveLoad::gameData().userID}, url + "getPlayerData",
      [this](std::string text) {
        auto reply = ReadAccepted<UserDataResponse>(text);
        if (!reply) {
          if (userDataCallback) userDataCallback(false);
          return;
        }
        GameData& data = SaveLoad::gameData();
        // The profile name is both names joined, "Sam" and "Lee" giving "Sam Lee", while username
        // takes just the first name.
        data.profileName = reply->Result.first_name + " " + reply->Result.last_name;
        data.username = reply->Result.first_name;
        data.profileImageURL = reply->Result.image;
        SaveLoad::Save();
        // The menu may not exist yet, so a routine waits for it and the callback below does not
        // have to. The save comes first because the routine makes the menu read the new name.
        handler_->StartRoutine(ShowProfileWhenMenuExists());
        if (userDataCallback) userDataCallback(true);
      },
      [this](std::string) {
        if (userDataCallback) userDataCallback(false);
      });
}

void UserAPIs::UpdateOneSignalID(std::string onesignal_ID, BoolCallback onSuccess) {
  if (!handler_) return;
  updateOneSignalIDCallback = std::move(onSuccess);
  handler_->Post(
      UpdateOneSignalIDRequest{SaveLoad::gameData().userID, onesignal_ID}, url + "update_onesignal",
      [this](std::string text) {
        // The callback is optional in this request; the default is an empty function, which would
        // throw if called without this test.
        if (updateOneSignalIDCallback) updateOneSignalIDCallback(ReadAccepted<UpdateOneSignalIDResponse>(text).has_value());
      },
      [this](std::string) {
        if (updateOneSignalIDCallback) updateOneSignalIDCallback(false);
      });
}

void UserAPIs::DeleteData(BoolCallback onSuccess) {
  if (!handler_) return;
  deleteDataCallback = std::move(onSuccess);
  handler_->Post(
      DeleteDataRequest{SaveLoad::gameData().userID}, url + "deleteData",
      [this](std::string text) {
        // An accepted deletion clears the session token, but the save record's user fields are
        // left as they are. The token goes before the callback runs, so the callback already sees
        // the signed-out state of the token.
        bool accepted = ReadAccepted<DeleteDataResponse>(text).has_value();
        Debug::Log(accepted ? "OnDeleteDataSuccess" : "OnDeleteDataFailure");
        // The account is gone: its token is of no more use.
        if (accepted) API_Handler::SetSessionToken("");
        if (deleteDataCallback) deleteDataCallback(accepted);
      },
      [this](std::string) {
        Debug::Log("OnDeleteDataFailure");
        if (deleteDataCallback) deleteDataCallback(false);
      });
}

void UserAPIs::SignInWithCode(int userID, std::string code, BoolCallback onSuccess) {
  if (!handler_) return;
  signInCodeCallback = std::move(onSuccess);
  handler_->Post(
      SignInCodeRequest{userID, code}, routes::kSignInCode,
      [this, userID](std::string text) {
        auto reply = ReadAccepted<SignInCodeResponse>(text);
        // The answer must name the user that was asked for. Asked for 7 and answered with 7, this
        // is true; answered with 9, reply is set but accepted is false, which picks the first
        // branch below; a refused reply picks the second.
        bool accepted = reply && reply->Result.user_id == userID;
        if (reply && !accepted) {
          // A token for someone else than the link named is of no use to this device.
          API_Handler::SetSessionToken("");
          Debug::LogWarning("The sign-in link was answered for another user; nobody was signed in");
        } else if (!accepted) {
          Debug::LogWarning("The sign-in link was refused: " + text);
        }
        if (signInCodeCallback) signInCodeCallback(accepted);
      },
      [this](std::string error) {
        Debug::LogWarning("The sign-in link could not be checked: " + error);
        if (signInCodeCallback) signInCodeCallback(false);
      });
}

void UserAPIs::CountryCode(BoolCallback _callback) {
  if (!handler_) return;
  countryCodeCallback = std::move(_callback);
  const Settings& settings = App::Current().GetSettings();
  // The settings may override both the address and the token; the built-in defaults serve when
  // they do not.
  std::string address = settings.Get("country.url", defaults::kCountryLookupUrl);
  // Adds the slash that the "country" path needs, but not a second one. The empty test comes first
  // because back() on an empty string is undefined.
  if (!address.empty() && address.back() != '/') address += '/';
  std::string token = settings.Get("country.token", defaults::kCountryToken);
  handler_->Get(
      address + "country?token=" + UrlEncode(token),
      [this](std::string text) {
        // Keeps the first two characters, so a trailing line break does no harm: "SA\n" gives
        // "SA". A shorter answer is kept whole and then fails the size test in IsCountryCode.
        std::string code = text.size() > 1 ? text.substr(0, 2) : text;
        if (!IsCountryCode(code)) {
          // An answer that is no country code (a page, an error text) is not stored, so the next
          // start asks again.
          Debug::LogError("OnCountryCodeFailure: the lookup did not answer with a country code");
          return;
        }
        // The edition rules in GameVersion read this code from the save record, so they follow the
        // new country from here on.
        SaveLoad::gameData().countryCode = code;
        SaveLoad::Save();
        Debug::Log("[CountryCode] " + code);
        if (countryCodeCallback) countryCodeCallback(true);
      },
      [](std::string) { Debug::LogError("OnCountryCodeFailure"); }, true);
}

}  // namespace coinpath
