// The web-service client: owns the five API parts, runs their requests on the App's HTTP client
// and keeps what the logs need to know (which players of the session are registered). The station
// names used in logs and analytics live here too.
//
// The first client of an App is its `instance()`; a second one removes itself. Each part is also
// the App's instance of its own kind (`LogAPIs::instance()`), unless a stand-in was registered
// first (tests do that).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "match/Enums.h"
#include "platform/Component.h"
#include "protocol/JsonRecord.h"

namespace coinpath {

class LangAPIs;
class LogAPIs;
class SessionAPIs;
class TournamentAPIs;
class UserAPIs;

class API_Handler : public Component {
 public:
  using Callback = std::function<void(std::string)>;

  static API_Handler* instance();
  // Adds the client to `node` (the persistent services node); returns the App's client, which is
  // an earlier one when the App already has one.
  static API_Handler* CreateOn(Node* node);

  API_Handler();
  ~API_Handler() override;

  coinpath::UserAPIs& UserAPIs() const { return *user_; }
  coinpath::SessionAPIs& SessionAPIs() const { return *session_; }
  coinpath::LogAPIs& LogAPIs() const { return *log_; }
  coinpath::LangAPIs& LangAPIs() const { return *lang_; }
  coinpath::TournamentAPIs& TournamentAPIs() const { return *tournament_; }

  // The three request routines. Each calls exactly one callback, or (a GET that the service
  // answered with an error) neither. `method` is a route under the base address ("tamsa/home/
  // login"); for GetRequestFullURL it is a complete address.
  static Routine GetRequest(std::string method, Callback onSuccess, Callback onFailure);
  static Routine GetRequestFullURL(std::string method, Callback onSuccess, Callback onFailure);
  static Routine PostRequest(Json input, std::string method, Callback onSuccess, Callback onFailure);

  // Starts a request routine on this client (so it ends with the client).
  template <class R>
  void Post(const R& input, std::string method, Callback onSuccess, Callback onFailure) {
    StartRoutine(PostRequest(ToJson(input), std::move(method), std::move(onSuccess), std::move(onFailure)));
  }
  void Get(std::string method, Callback onSuccess, Callback onFailure, bool fullURL = false);

  // True when the session's registered players include seat `playerNum`.
  bool CanSendAPI(int playerNum) const;
  // The service's id of the player the next log belongs to; -1 outside a match, -2 without a
  // current player, -3 when the current seat has no registered player.
  int GetPlayerID() const;
  // "Buy", "+150", "+200", "Charity Work", "Challenge", "Luck", "Bills and Profits", "Switch",
  // "Finish"; "" for a square of no kind.
  static std::string CellName(CellType cellType);

  // The service's base address, ending in "index.php/" (setting "web.url").
  static std::string BaseURL();
  // The stable identifier of this installation, kept in the data folder ("device_id").
  static std::string DeviceID();
  // The session token of the signed-in user, kept in the data folder ("session_token") and sent
  // as a bearer token; "" when none. Setting "" removes it.
  static std::string SessionToken();
  static void SetSessionToken(const std::string& token);
  // The text of a POST body as it is written to the debug log: every "password" value and sign-in
  // "code" masked, and
  // texts over 1,000 characters shortened.
  static std::string MaskedForLog(const Json& body);

  bool finishedCreatingPlayers = false;
  std::string MyAvatarURL;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<coinpath::UserAPIs> user_;
  std::unique_ptr<coinpath::SessionAPIs> session_;
  std::unique_ptr<coinpath::LogAPIs> log_;
  std::unique_ptr<coinpath::LangAPIs> lang_;
  std::unique_ptr<coinpath::TournamentAPIs> tournament_;
  bool registered_ = false;
};

}  // namespace coinpath
