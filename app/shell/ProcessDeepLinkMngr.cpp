// Deep links and the platform sign-in's return.
#include "shell/ProcessDeepLinkMngr.h"

#include <charconv>

#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Settings.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "protocol/SignInCodeRecords.h"
#include "service/SaveLoad.h"
#include "service/UserAPIs.h"
#include "shell/FirebaseManager.h"

namespace coinpath {

namespace {

// Checks incoming deep links, keeps a masked copy for display and signs a user in from a link with
// a user id and a one-time code. Awake registers the manager and handles the launch link, while
// later links enter through the same OnDeepLinkActivated. That method splits the link into pairs
// and passes the id and code to SignInWithCode, which changes the save record only in the callback
// of an accepted code. checking_ lets one exchange run at a time.
std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(at, start);
    // Empty pieces are kept, so "a&&b" split at & gives "a", "" and "b", and there is at least one
    // piece even for empty text.
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

bool PlainText(const std::string& url) {
  // Read as unsigned so that UTF-8 bytes from 0x80 up pass; as signed chars they would be negative
  // and fall under 0x20.
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used: "12a" stops at the a and fails, as do empty text and a number too
  // large for int.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

ProcessDeepLinkMngr* ProcessDeepLinkMngr::Instance() { return InstanceOf<ProcessDeepLinkMngr>(); }

void ProcessDeepLinkMngr::Awake() {
  if (ProcessDeepLinkMngr* first = Instance(); first && first != this) {
    Destroy(this);
    return;
  }
  App::Current().Set<ProcessDeepLinkMngr>(this);
  registered_ = true;
  isDebug = App::Current().GetSettings().GetBool("deeplink.debug");
  if (isDebug) MakeDebugBox();
  std::string opening = App::Current().GetSettings().Get("launch.deeplink");
  if (!opening.empty()) OnDeepLinkActivated(opening);
  else deeplinkURL = "[none]";
}

void ProcessDeepLinkMngr::OnDestroy() {
  if (registered_) App::Current().Clear<ProcessDeepLinkMngr>(this);
}

std::vector<std::pair<std::string, std::string>> ProcessDeepLinkMngr::Pairs(const std::string& url) {
  std::vector<std::pair<std::string, std::string>> pairs;
  auto pieces = Split(url, '?');
  for (size_t i = 1; i < pieces.size(); ++i)
    for (const std::string& pair : Split(pieces[i], '&')) {
      size_t eq = pair.find('=');
      if (eq == std::string::npos) continue;
      // Cut at the first equals sign, so "code=a=b" gives the key "code" and the value "a=b".
      pairs.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
    }
  return pairs;
}

std::string ProcessDeepLinkMngr::Masked(const std::string& url) {
  std::string out;
  auto pieces = Split(url, '?');
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) out += '?';
    if (i == 0) {
      out += pieces[i];
      continue;
    }
    auto pairs = Split(pieces[i], '&');
    for (size_t k = 0; k < pairs.size(); ++k) {
      if (k > 0) out += '&';
      // Pieces are cut exactly as in Pairs, so whatever Pairs would read under the key "code" is
      // masked here: "x?user_id=7&code=abc" becomes "x?user_id=7&code=********".
      out += pairs[k].rfind("code=", 0) == 0 ? "code=********" : pairs[k];
    }
  }
  return out;
}

void ProcessDeepLinkMngr::OnDeepLinkActivated(const std::string& url) {
  if (url.empty() || url.size() > kMaxLinkLength || !PlainText(url)) {
    Debug::LogWarning("A deep link that is empty, too long or holds control characters was ignored");
    return;
  }
  const std::string shown = Masked(url);
  Debug::Log("Received DeepLink: " + shown);
  deeplinkURL = shown;
  std::string userId, code;
  bool hasUser = false;
  // With a repeated key the last value wins.
  for (const auto& [key, value] : Pairs(url)) {
    if (key == "user_id") {
      userId = value;
      hasUser = true;
    } else if (key == "code") {
      code = value;
    }
  }
  if (hasUser) SignInWithCode(userId, code);
}

void ProcessDeepLinkMngr::SignInWithCode(const std::string& userIdText, const std::string& code) {
  auto userId = WholeNumber(userIdText);
  if (!userId) {
    Debug::LogWarning("A deep link's user_id is not a whole number; nothing changed");
    return;
  }
  if (*userId <= 0 || !IsSignInCodeText(code)) {
    Debug::LogWarning("A sign-in link without a valid one-time code signs nobody in");
    return;
  }
  UserAPIs* api = UserAPIs::instance();
  if (!api) {
    Debug::LogWarning("A sign-in link came while the web-service client is missing; nobody was signed in");
    return;
  }
  if (checking_) {
    Debug::LogWarning("A sign-in link came while another one is being checked; it was ignored");
    return;
  }
  checking_ = true;
  // The answer may come after this component is destroyed; the callback tests the weak reference
  // before it touches any member.
  Weak<Component> self = this;
  const int newId = *userId;
  api->SignInWithCode(newId, code, [self, this, newId](bool accepted) {
    if (!self) return;
    // Cleared for refused codes too, so that the next link can be tried.
    checking_ = false;
    if (!accepted) return;
    GameData& data = SaveLoad::gameData();
    Debug::Log("Changed userID from: " + std::to_string(data.userID) + ", to: " + std::to_string(newId));
    data.userID = newId;
    data.email = "";
    data.onlineAccountReady = true;
    SaveLoad::Save();
    FirebaseManager::Check();
    if (UserAPIs* user = UserAPIs::instance()) user->UserData();
  });
}

void ProcessDeepLinkMngr::MakeDebugBox() {
  Node* canvas = ui::MakeCanvas(node(), "DeepLinkDebug", 4990);
  // The box only shows text; with its raycaster off it takes no presses from the screens beneath.
  canvas->GetComponent<ui::GraphicRaycaster>()->SetEnabled(false);
  Node* box = ui::MakeRect(canvas, "Box", {500, 100}, {260, -60}, {0, 1});
  box->AddComponent<ui::Image>()->color = {0, 0, 0, 0.55f};
  debugText_ = ui::MakeText(box, "Text", "", 40, {480, 90}, {0, 0}, ui::Palette::White);
}

void ProcessDeepLinkMngr::Update() {
  if (debugText_) debugText_->text = "User ID: " + std::to_string(SaveLoad::gameData().userID);
}

}  // namespace coinpath
