// The web-service client: the request routines, the client's place in the App, and the facts the
// logs ask for.
#include "service/API_Handler.h"

#include <filesystem>
#include <random>

#include "match/GameManager.h"
#include "match/PlayerScript.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "protocol/ServiceDefaults.h"
#include "protocol/WebEnvelope.h"
#include "service/LangAPIs.h"
#include "service/LogAPIs.h"
#include "service/MultiplayerStatus.h"
#include "service/SessionAPIs.h"
#include "service/TournamentAPIs.h"
#include "service/UserAPIs.h"

namespace coinpath {

namespace {

// Sends the service's GET and POST requests through one routine, Transfer, which logs the outcome
// and picks the callback. A session token arriving in a successful answer's headers is written to
// the data folder, and PostRequest reads it back for its Authorization header. Awake registers the
// client and its parts with the App, and OnDestroy takes them out again. The remaining functions
// work out who a log entry belongs to and what a square is called.
constexpr const char* kDeviceFile = "device_id";
constexpr const char* kTokenFile = "session_token";

std::filesystem::path DataFile(const char* name) { return App::Current().DataPath() / name; }

// Exactly 32 lower-case hex digits. Capitals or a trailing line break make the text invalid, and
// DeviceID then creates a new identifier.
bool IsDeviceID(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Accepts 1 to 256 visible ASCII characters. Spaces, control characters and bytes from 0x7f up are
// refused, so a line break can't get into the Authorization header.
bool IsTokenText(const std::string& s) {
  if (s.empty() || s.size() > 256) return false;
  for (unsigned char c : s)
    if (c <= 0x20 || c >= 0x7f) return false;
  return true;
}

// Masks every "password" value and every text "code" (a one-time sign-in code), and shortens very long texts (an avatar picture in Base64) to
// their first characters and their size, so that one log line stays readable.
void PrepareForLog(Json& j) {
  constexpr size_t kLongest = 1000;
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      // Keys must match exactly, and only a text value is replaced; an object or array under such
      // a key is searched like any other.
      if ((it.key() == "password" || it.key() == "code") && it.value().is_string()) it.value() = "********";
      else PrepareForLog(it.value());
    }
  } else if (j.is_array()) {
    for (auto& item : j) PrepareForLog(item);
  } else if (j.is_string() && j.get_ref<const std::string&>().size() > kLongest) {
    const auto& text = j.get_ref<const std::string&>();
    // The new text is complete before it replaces `j`, which `text` still refers to. A text of
    // 5000 bytes becomes its first 40 and "... (5000 characters)". The cut counts bytes and may
    // split a UTF-8 character, which the dump in MaskedForLog tolerates.
    j = text.substr(0, 40) + "... (" + std::to_string(text.size()) + " characters)";
  }
}

// The shared body of the three request routines.
Routine Transfer(HttpRequest request, std::string method, std::string loggedBody, bool post,
                 API_Handler::Callback onSuccess, API_Handler::Callback onFailure) {
  // The parameters are taken by value because the routine outlives its caller's statement:
  // references could dangle after the wait.
  auto transfer = HttpClient::Of(App::Current()).Send(std::move(request));
  co_await transfer->done;
  switch (transfer->outcome) {
    case HttpOutcome::Success: {
      Debug::Log("Received: " + transfer->body);
      // Stored before the callback runs, so a POST started from `onSuccess` already carries the
      // new token. An empty header value removes the stored one.
      if (auto it = transfer->headers.find("session-token"); it != transfer->headers.end())
        API_Handler::SetSessionToken(it->second);
      if (onSuccess) onSuccess(transfer->body);
      break;
    }
    case HttpOutcome::ConnectionError:
      Debug::LogWarning(std::string(ToString(transfer->outcome)) + ": " + transfer->error + " (" + method + ")");
      if (onFailure) onFailure(transfer->error);
      break;
    // For a POST, every other outcome is logged with the masked body and reported. A GET calls no
    // callback here, so its caller must not depend on hearing back.
    default:
      if (post) {
        Debug::LogWarning(std::string(ToString(transfer->outcome)) + ": " + transfer->error + " " + method + " " +
                          loggedBody);
        if (onFailure) onFailure(transfer->error);
      } else {
        Debug::Log(std::string(ToString(transfer->outcome)));
      }
      break;
  }
}

HttpRequest GetOf(std::string url) {
  HttpRequest r;
  r.method = "GET";
  r.url = std::move(url);
  r.headers = {{"Content-Type", "application/json"}};
  return r;
}

}  // namespace

// The parts exist from construction on, so the accessors work before Awake has run.
API_Handler::API_Handler()
    : user_(std::make_unique<coinpath::UserAPIs>(this)),
      session_(std::make_unique<coinpath::SessionAPIs>(this)),
      log_(std::make_unique<coinpath::LogAPIs>(this)),
      lang_(std::make_unique<coinpath::LangAPIs>(this)),
      tournament_(std::make_unique<coinpath::TournamentAPIs>(this)) {}

// Defined here because the header only forward-declares the parts, and `unique_ptr` needs their
// full types to delete them.
API_Handler::~API_Handler() = default;

API_Handler* API_Handler::instance() { return InstanceOf<API_Handler>(); }

API_Handler* API_Handler::CreateOn(Node* node) {
  // An existing client is returned even if it sits on another node; `node` then gets nothing.
  if (auto* existing = instance()) return existing;
  return node->AddComponent<API_Handler>();
}

namespace {
template <class T>
void RegisterPart(App& app, T* part, bool add) {
  if (add) {
    // An instance registered earlier keeps its place, and this client's own part stays reachable
    // through its accessor.
    if (!app.Get<T>()) app.Set<T>(part);
  } else {
    app.Clear<T>(part);
  }
}
}  // namespace

void API_Handler::Awake() {
  App& app = App::Current();
  // The duplicate returns before `registered_` is set, so its OnDestroy leaves the first client's
  // registrations alone.
  if (API_Handler* first = instance(); first && first != this) {
    Debug::Log("A second web-service client removes itself");
    Destroy(this);
    return;
  }
  app.Set<API_Handler>(this);
  registered_ = true;
  RegisterPart(app, user_.get(), true);
  RegisterPart(app, session_.get(), true);
  RegisterPart(app, log_.get(), true);
  RegisterPart(app, lang_.get(), true);
  RegisterPart(app, tournament_.get(), true);
  // Without the setting this gives "v.1.0".
  session_->gameVersion = "v." + app.GetSettings().Get("app.version", "1.0");
}

void API_Handler::OnDestroy() {
  // Unregistering happens while the parts are still alive; they are freed later, with the client's
  // members.
  if (!registered_) return;
  App& app = App::Current();
  RegisterPart(app, user_.get(), false);
  RegisterPart(app, session_.get(), false);
  RegisterPart(app, log_.get(), false);
  RegisterPart(app, lang_.get(), false);
  RegisterPart(app, tournament_.get(), false);
  app.Clear<API_Handler>(this);
}

// --- requests ----------------------------------------------------------------------------------

Routine API_Handler::GetRequest(std::string method, Callback onSuccess, Callback onFailure) {
  return Transfer(GetOf(BaseURL() + method), method, "", false, std::move(onSuccess), std::move(onFailure));
}

Routine API_Handler::GetRequestFullURL(std::string method, Callback onSuccess, Callback onFailure) {
  return Transfer(GetOf(method), method, "", false, std::move(onSuccess), std::move(onFailure));
}

Routine API_Handler::PostRequest(Json input, std::string method, Callback onSuccess, Callback onFailure) {
  HttpRequest r;
  r.method = "POST";
  r.url = BaseURL() + method;
  r.headers = {{"Content-Type", "application/json"}, {"Device", DeviceID()}};
  // Read anew for each POST, so a sign-in or sign-out takes effect with the next one. Without a
  // token the header is left out.
  if (std::string token = SessionToken(); !token.empty()) r.headers.emplace_back("Authorization", "Bearer " + token);
  // Invalid UTF-8 is replaced; the library's default would throw.
  r.body = input.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string logged = MaskedForLog(input);
  Debug::Log("POST " + method + " " + logged);
  return Transfer(std::move(r), std::move(method), std::move(logged), true, std::move(onSuccess),
                  std::move(onFailure));
}

void API_Handler::Get(std::string method, Callback onSuccess, Callback onFailure, bool fullURL) {
  StartRoutine(fullURL ? GetRequestFullURL(std::move(method), std::move(onSuccess), std::move(onFailure))
                       : GetRequest(std::move(method), std::move(onSuccess), std::move(onFailure)));
}

std::string API_Handler::MaskedForLog(const Json& body) {
  // Masking edits in place, so it works on a copy and the caller's body keeps its real values.
  Json copy = body;
  PrepareForLog(copy);
  return copy.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// --- settings and the data folder --------------------------------------------------------------

std::string API_Handler::BaseURL() {
  std::string url = App::Current().GetSettings().Get("web.url", defaults::kWebBaseUrl);
  // Routes are appended directly, so the address must end in a slash. An empty address stays
  // empty.
  if (!url.empty() && url.back() != '/') url += '/';
  return url;
}

std::string API_Handler::DeviceID() {
  struct Cached {
    std::string id;
  };
  // Looks in the App's cache, then the file, then makes a new identifier. The cache also keeps the
  // identifier steady for this App when the file can't be written.
  auto& cached = App::Current().Service<Cached>();
  if (!cached.id.empty()) return cached.id;
  const auto file = DataFile(kDeviceFile);
  if (auto text = Files::ReadAll(file); text && IsDeviceID(*text)) return cached.id = *text;
  std::random_device entropy;
  std::string id;
  static constexpr char kHex[] = "0123456789abcdef";
  // One hex digit per draw, 32 in all, the form IsDeviceID accepts on the next start.
  for (int i = 0; i < 32; ++i) id += kHex[entropy() % 16];
  if (!Files::WriteAtomic(file, id)) Debug::LogWarning("Could not keep the device identifier in the data folder");
  return cached.id = id;
}

std::string API_Handler::SessionToken() {
  auto text = Files::ReadAll(DataFile(kTokenFile));
  // An unreadable or malformed file counts as having no token.
  return text && IsTokenText(*text) ? *text : std::string();
}

void API_Handler::SetSessionToken(const std::string& token) {
  const auto file = DataFile(kTokenFile);
  // Must come before the format check, which refuses empty text.
  if (token.empty()) {
    Files::Remove(file);
    return;
  }
  // A refused token leaves the one already stored in place.
  if (!IsTokenText(token)) {
    Debug::LogWarning("The service sent a session token that is not one; it was not kept");
    return;
  }
  if (!Files::WriteAtomic(file, token)) {
    Debug::LogWarning("Could not keep the session token in the data folder");
    return;
  }
  // Limits the file to its owner. The error code keeps a failure from throwing, and the token
  // stays stored either way.
  std::error_code ec;
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, ec);
}

// --- who logs ----------------------------------------------------------------------------------

bool API_Handler::CanSendAPI(int playerNum) const {
  const auto& players = session_->currPlayers;
  // The size is made signed before subtracting: an empty list gives -1 and refuses every seat,
  // where an unsigned size would wrap to a huge number. With two players, seats 0 and 1 pass.
  return players && playerNum >= 0 && playerNum <= static_cast<int>(players->size()) - 1;
}

int API_Handler::GetPlayerID() const {
  const auto* players = session_->currPlayers ? &*session_->currPlayers : nullptr;
  GameManager* gm = GameManager::instance();
  // Online, the first registered player is taken, whoever's turn it is. The current seat matters
  // only when this case doesn't apply.
  if (gm && gm->isOnline && players && !players->empty()) return players->front().player_id;
  if (!gm) return -1;
  PlayerScript* current = gm->CurrentPlayerScript();
  if (!current) return -2;
  int seat = current->PlayerID();
  if (!players || seat < 0 || seat >= static_cast<int>(players->size())) return -3;
  // The seat is the index into the list, so seat 2 reads the third entry; the registered order
  // must match the seats.
  return (*players)[static_cast<size_t>(seat)].player_id;
}

// Several names differ from the enum, such as "Luck" for Chance and "Switch" for Bridge.
// HeadlessMatchLog writes some of these texts out itself, so a changed name must be changed there
// too.
std::string API_Handler::CellName(CellType cellType) {
  switch (cellType) {
    case CellType::Buy: return "Buy";
    case CellType::Cell150: return "+150";
    case CellType::Cell200: return "+200";
    case CellType::Charity: return "Charity Work";
    case CellType::Challenge: return "Challenge";
    case CellType::Chance: return "Luck";
    case CellType::BillsProfits: return "Bills and Profits";
    case CellType::Bridge: return "Switch";
    case CellType::Finish: return "Finish";
    case CellType::None: break;
  }
  return "";
}

// --- the multiplayer connection's facts --------------------------------------------------------

int MultiplayerStatus::CurrentActorNumber() {
  auto* status = InstanceOf<MultiplayerStatus>();
  // Without a registered status the actor number is 1; the ping below falls back to 0.
  return status ? status->LocalActorNumber() : 1;
}

int MultiplayerStatus::CurrentPing() {
  auto* status = InstanceOf<MultiplayerStatus>();
  return status ? status->PingMilliseconds() : 0;
}

}  // namespace coinpath
