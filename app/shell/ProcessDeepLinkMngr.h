// Deep links into the game: the link that opened the app (`coinpath --deeplink URL`, kept in the
// run setting "launch.deeplink") and links handed to the running game through the local inbox.
// A link is read as pieces after "?" with "key=value" pairs ("&" between pairs). The platform
// sign-in returns with "user_id" and a one-time "code"; the game believes the user id only after
// the web service has traded that code for the user's session token. A link without a valid code
// signs nobody in. Links are checked (length, characters) and logged with their code masked.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"

namespace coinpath {

namespace ui {
class Text;
}

class ProcessDeepLinkMngr : public Component {
 public:
  static constexpr size_t kMaxLinkLength = 2048;
  static ProcessDeepLinkMngr* Instance();

  void OnDeepLinkActivated(const std::string& url);

  // The key-value pairs of a link, in order; empty for a link without "?" or "=".
  static std::vector<std::pair<std::string, std::string>> Pairs(const std::string& url);
  // The link as it may be logged or shown: every "code" value masked.
  static std::string Masked(const std::string& url);

  std::string deeplinkURL = "[none]";
  bool isDebug = false;
  bool CheckingCode() const { return checking_; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void SignInWithCode(const std::string& userIdText, const std::string& code);
  void MakeDebugBox();
  bool registered_ = false;
  bool checking_ = false;
  ui::Text* debugText_ = nullptr;
};

}  // namespace coinpath
