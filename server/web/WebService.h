// The web service's routes: every request is checked (method, size, JSON, types, lengths, the
// caller's rights) before anything is stored, and every answer, refusals included, is the reply
// envelope ("Status", "code", "Errors", "Message", "Result"). Safe to call from many threads.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "Crypto.h"
#include "HttpServer.h"
#include "Store.h"
#include "protocol/JsonRecord.h"

namespace coinpath::web {

class GeoIp;

struct ServiceConfig {
  std::string publicUrl = "http://127.0.0.1:8480/";  // where players reach this service; ends in "/"
  std::string countryToken;                          // the access token of the country lookup
  std::string countryDefault = "SA";                 // the answer when no GeoIP database knows the caller
  PasswordCost passwordCost;
  int64_t tokenLifetimeSeconds = 30 * 24 * 3600;
  int64_t resetLifetimeSeconds = 3600;
  size_t maxBodyBytes = 4u * 1024u * 1024u;
  bool accessLog = false;  // one line per request on stderr
  std::string appLink = "coinpath://signin";           // the game's link the sign-in page opens
  int64_t signInCodeLifetimeSeconds = 300;             // how long a sign-in page's code is good
};

class WebService {
 public:
  WebService(Store& store, ServiceConfig config, GeoIp* geoIp = nullptr, std::function<void()> mailQueued = {});
  WebReply Handle(const WebRequest& request);
  ServiceConfig& Config() { return config_; }

  // What a route answers: the envelope's parts and the HTTP status that carries them.
  struct Answer {
    int http = 200;
    bool status = true;
    int64_t code = 200;
    std::string message = "OK";
    std::optional<Json> result = Json::object();  // absent: no "Result" key
    std::vector<std::pair<std::string, std::string>> headers;
  };
  struct Call;

 private:
  Answer Route(const Call& call);
  // --- accounts ---
  Answer CreateUser(const Call& call);
  Answer Login(const Call& call);
  Answer ResetPassword(const Call& call);
  Answer UserData(const Call& call);
  Answer UpdateOneSignal(const Call& call);
  Answer DeleteData(const Call& call);
  Answer SignInCode(const Call& call);
  // --- sessions and logs ---
  Answer StartSession(const Call& call);
  Answer CreatePlayers(const Call& call);
  Answer EndSession(const Call& call);
  Answer LogProgress(const Call& call);
  Answer LogEndProgress(const Call& call);
  Answer LogAction(const Call& call);
  Answer LogProfitLoss(const Call& call);
  Answer LogPurchasePlan(const Call& call);
  Answer LogConfidence(const Call& call);
  // A log route: the body read as R and checked, then stored by `log` for the calling device.
  template <class R>
  Answer StoreLog(const Call& call, bool (Store::*log)(const R&, const Caller&, Refusal&));
  // --- languages, tournaments, analytics ---
  Answer LangList(const Call& call);
  Answer LangStrings(const Call& call);
  Answer TournamentCheck(const Call& call);
  Answer TournamentGet(const Call& call);
  Answer TournamentPrevious(const Call& call);
  Answer TournamentCanJoin(const Call& call);
  Answer TournamentJoin(const Call& call);
  Answer TournamentStartMatch(const Call& call);
  Answer AnalyticsBatch(const Call& call);
  // --- plain pages ---
  WebReply Country(const WebRequest& request);
  WebReply AvatarPicture(const WebRequest& request);
  WebReply ResetPage(const WebRequest& request);
  WebReply SignInPage(const WebRequest& request);

  // The user the request's bearer token names (0 when none or not valid); looked up once per call.
  int64_t TokenUser(const Call& call);
  // True when `userId` is 0 (nobody signed in) or the token is that user's; else the refusal.
  bool Authorised(const Call& call, int64_t userId, Answer& refusal);
  Caller CallerOf(const Call& call);

  // Failed sign-ins per e-mail: after too many in a short time the address is refused for a while.
  bool SignInBlocked(const std::string& emailKey);
  void SignInFailed(const std::string& emailKey);
  void SignInSucceeded(const std::string& emailKey);
  struct Failures {
    int count = 0;
    int64_t since = 0;
  };
  std::mutex failuresMutex_;
  std::unordered_map<std::string, Failures> failures_;

  Store& store_;
  ServiceConfig config_;
  GeoIp* geoIp_;
  std::function<void()> mailQueued_;
};

}  // namespace coinpath::web
