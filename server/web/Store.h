// The web service's storage: every read and write of accounts, sessions, logs, language tables,
// tournaments, the mail outbox and analytics, on one SQLite connection behind one lock, so
// requests from any number of threads are safe. Values from requests reach SQL only as bound
// parameters. Rule checks that need the stored data (does this player belong to this device?)
// happen here and refuse with a `Refusal`; a failed SQLite call throws DbError.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Database.h"
#include "protocol/LangRecords.h"
#include "protocol/LogRecords.h"
#include "protocol/SessionRecords.h"
#include "protocol/TournamentRecords.h"
#include "protocol/AnalyticsRecords.h"

namespace coinpath::web {

int64_t NowMs();
int64_t NowSeconds();

// Why a request was refused: the HTTP status that carries the answer (200 for a refusal by rule,
// 4xx for a bad or unauthorised request), the envelope's code and a message naming the reason.
struct Refusal {
  int http = 200;
  int64_t code = 0;
  std::string message;
};

// Who is asking: the "Device" header and the user of the bearer token (0: none or not valid).
struct Caller {
  std::string device;
  int64_t tokenUser = 0;
};

struct NewUser {
  std::string email;
  std::string name;
  std::string passwordHash;
  std::string playfabId;
  std::string language;
  std::string version;
};

struct StoredLogin {
  int64_t userId = 0;
  std::string name;
  std::string passwordHash;
};

struct UserProfile {
  std::string name;
  std::string email;
  std::string imageUrl;
};

struct Mail {
  int64_t id = 0;
  std::string recipient;
  std::string subject;
  std::string body;
};

struct StoredLanguage {
  std::string key;
  std::string language;
  std::vector<LocalizationItem> items;
};

struct TournamentSummary {
  std::string name;
  std::string url;
};

struct RoundView {
  std::string playerStatus;
  TournamentRoom room;
};

class Store {
 public:
  // Opens the file and brings its schema up to date; null and a reason when it cannot. A serving
  // store checkpoints its log in the background (see Database).
  static std::unique_ptr<Store> Open(const std::filesystem::path& file, std::string* error, bool serving = false);

  int SchemaVersion();

  // --- accounts ---
  std::optional<int64_t> CreateUser(const NewUser& user, Refusal& why);
  std::optional<StoredLogin> FindLogin(const std::string& email);
  std::optional<UserProfile> Profile(int64_t userId);
  bool UserExists(int64_t userId);
  // Issues a new session token for the user and returns it; only its hash is kept.
  std::string IssueToken(int64_t userId, int64_t lifetimeSeconds);
  // The user a token belongs to while it has not expired; 0 otherwise.
  int64_t UserForToken(const std::string& token);
  void SetOneSignal(int64_t userId, const std::string& onesignalUser);
  // Removes the account and everything recorded for it.
  bool DeleteUser(int64_t userId);

  // A one-time reset link for the account of this e-mail, queued in the outbox; false when no
  // account has the address (the caller answers the same either way).
  bool CreatePasswordReset(const std::string& email, const std::string& linkBase, int64_t lifetimeSeconds);
  // The user of a reset token that is unused and has not expired; 0 otherwise.
  int64_t ResetTokenUser(const std::string& token);
  // Sets the new password, spends the token and ends every session of the user.
  bool CompletePasswordReset(const std::string& token, const std::string& passwordHash);
  // A one-time code of the platform sign-in page for the user; only its hash is kept.
  std::string IssueSignInCode(int64_t userId, int64_t lifetimeSeconds);
  // Spends the code: true when it was unused, unexpired and the user's. A code is spent by its
  // first use, right or wrong, so it can never be tried twice.
  bool RedeemSignInCode(const std::string& code, int64_t userId);
  std::vector<Mail> UnsentMail(int limit);
  void MarkMailSent(int64_t id);
  void MarkMailFailed(int64_t id, const std::string& error);

  // --- sessions, players and logs ---
  int64_t StartSession(const StartSessionRequest& request, const Caller& caller);
  // Registers the players (each with its picture, when given) and returns them with their ids, in
  // the order sent. `images[i]` is the decoded picture of player i, "" for none.
  std::optional<std::vector<SessionPlayerResult>> CreatePlayers(const CreatePlayersRequest& request,
                                                                const std::vector<std::string>& images,
                                                                const std::string& imageBase, const Caller& caller,
                                                                Refusal& why);
  bool EndSession(const EndSessionRequest& request, const Caller& caller, Refusal& why);
  std::optional<int64_t> LogProgress(const LogProgressRequest& request, const Caller& caller, Refusal& why);
  bool LogEndProgress(const LogEndProgressRequest& request, const Caller& caller, Refusal& why);
  bool LogAction(const LogActionRequest& request, const Caller& caller, Refusal& why);
  bool LogProfitLoss(const LogProfitLossRequest& request, const Caller& caller, Refusal& why);
  bool LogPurchasePlan(const LogPurchasePlanRequest& request, const Caller& caller, Refusal& why);
  bool LogConfidence(const LogConfidenceRequest& request, const Caller& caller, Refusal& why);
  std::optional<std::string> AvatarPng(int64_t playerId);

  // --- languages ---
  std::vector<Lang> Languages();
  std::optional<std::vector<LocalizationItem>> Strings(const std::string& key);
  // Replaces one language's whole table (adding the language when new).
  void ReplaceLanguage(const StoredLanguage& language);
  std::string Meta(const std::string& key);
  void SetMeta(const std::string& key, const std::string& value);

  // --- tournaments ---
  int64_t CreateTournament(const std::string& name, const std::string& url);
  // Adds a round with these players in seat order; false (with a reason) when the room id is taken
  // or a user does not exist.
  bool AddRound(int64_t tournamentId, const std::string& roomId, const std::string& roundName, int64_t startAt,
                int64_t waitTime, const std::vector<int64_t>& userIds, std::string* error);
  std::optional<TournamentSummary> CurrentTournament(int64_t userId, int64_t now);
  std::optional<RoundView> CurrentRound(int64_t userId, int64_t now);
  std::vector<Match> PreviousRounds(int64_t userId, int64_t now);
  bool CanJoinRound(const std::string& roomId, int64_t userId, int64_t now);
  bool JoinRound(const std::string& roomId, int64_t userId, int64_t now, Refusal& why);
  bool StartRound(const std::string& roomId, int64_t now, Refusal& why);

  // --- analytics ---
  void AddAnalytics(const AnalyticsBatchRequest& batch, const std::string& device);

  // For tests and the admin command: the number of rows in a table of the schema.
  int64_t CountRows(const std::string& table);

 private:
  explicit Store(std::unique_ptr<Database> db) : db_(std::move(db)) {}
  struct PlayerOwner;
  std::optional<PlayerOwner> FindPlayer(int64_t playerId);
  bool MayLogFor(int64_t playerId, const Caller& caller, Refusal& why);
  bool MayLogForProgress(int64_t progressId, const Caller& caller, int64_t* playerId, Refusal& why);
  std::optional<int64_t> CurrentRoundId(int64_t userId, int64_t now);
  void FinishTournamentRound(int64_t sessionId, const std::string& roomId, int64_t now);
  TournamentRoom LoadRound(int64_t roundId, int64_t now);
  std::string PlayerStatus(int64_t roundId, int64_t userId, const std::string& roundStatus);

  std::mutex mutex_;
  std::unique_ptr<Database> db_;
};

}  // namespace coinpath::web
