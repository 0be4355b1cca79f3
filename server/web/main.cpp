// coinpath-web: the game's web service, and its admin commands.
//   coinpath-web [serve] [options]          serve the routes
//   coinpath-web import-strings DIR         replace the language tables with DIR's string files
//   coinpath-web add-tournament [options]   create a tournament and its first rounds
//   coinpath-web outbox                     show the mails that were not sent (reset links)
//   coinpath-web stats                      count what is stored
// Every option is also read from the environment: --country-token is COINPATH_WEB_COUNTRY_TOKEN.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "Crypto.h"
#include "GeoIp.h"
#include "HttpServer.h"
#include "Mailer.h"
#include "Store.h"
#include "StringTables.h"
#include "WebService.h"
#include "protocol/ServiceDefaults.h"

using namespace coinpath;
using namespace coinpath::web;

namespace {

// Turns the command line into Options, starts libsodium and curl, and runs one command whose
// return value becomes the exit code: 0 for success, 1 for a failure while running, 2 for wrong
// usage. Commands that need the database open it themselves through OpenStore, after their own
// arguments have passed. Serve joins the long-lived objects: the HTTP server hands requests to the
// service, and the service wakes the mailer. They hold references to one another, so the order in
// which Serve declares, starts and stops them matters.
const char* kUsage =
    "usage: coinpath-web [serve|import-strings DIR|add-tournament|outbox|stats] [options]\n"
    "  --db FILE             the SQLite database (default coinpath-web.db)\n"
    "  --host ADDRESS        the address to listen on (default 127.0.0.1)\n"
    "  --port N              the port (default 8480; 0 picks a free one and prints it)\n"
    "  --threads N           request threads (default 4)\n"
    "  --public-url URL      where players reach the service (default http://HOST:PORT/)\n"
    "  --strings DIR         the string tables seeded at the first start\n"
    "  --country-token T     the access token of the country lookup\n"
    "  --country-default CC  the country answered when no GeoIP database knows the caller (default SA)\n"
    "  --geoip FILE          the GeoIP country database (default /usr/share/GeoIP/GeoIP.dat, if installed)\n"
    "  --smtp-url URL        the mail server for reset links (smtp://host:port); none: mails stay in the outbox\n"
    "  --smtp-from ADDRESS, --smtp-user NAME, --smtp-password SECRET\n"
    "  --pwhash-ops N        Argon2id passes (default 2)\n"
    "  --pwhash-mem MIB      Argon2id memory in MiB (default 64)\n"
    "  --max-body BYTES      the largest request body (default 4194304)\n"
    "  --access-log          one line per request on stderr\n"
    "  --app-link URL        the game's link the sign-in page opens (default coinpath://signin)\n"
    "add-tournament: --name TEXT --url URL --users ID,ID,... [--start-in SECONDS] [--wait SECONDS] [--round-size N]\n";

struct Options {
  std::string command = "serve";
  std::vector<std::string> positional;
  std::map<std::string, std::string> values;

  // Looks on the command line first, then in the environment, then takes the fallback.
  // "pwhash-ops" is looked up as COINPATH_WEB_PWHASH_OPS. A value given as empty, like "--geoip=",
  // still counts as given and hides the environment, while an empty environment variable counts as
  // unset.
  std::string Get(const std::string& name, const std::string& fallback = "") const {
    if (auto it = values.find(name); it != values.end()) return it->second;
    std::string env = "COINPATH_WEB_";
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char c : name) env += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const char* v = std::getenv(env.c_str()); v && *v) return v;
    return fallback;
  }
  long long Number(const std::string& name, long long fallback) const {
    std::string v = Get(name);
    if (v.empty()) return fallback;
    char* end = nullptr;
    long long n = std::strtoll(v.c_str(), &end, 10);
    // strtoll stops at the first character it can't use, so "80x" leaves `end` on the "x" and the
    // program exits with 2 instead of running with 80.
    if (!end || *end) {
      std::fprintf(stderr, "coinpath-web: --%s needs a number, not '%s'\n", name.c_str(), v.c_str());
      std::exit(2);
    }
    return n;
  }
};

// Only the first argument can name the command. A word that comes later, even right after an
// option, is positional, and the command stays "serve". Returns false when the last option lacks
// its value; help exits at once with 0.
bool Parse(int argc, char** argv, Options& o) {
  static const char* kFlags[] = {"access-log"};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    }
    if (a.rfind("--", 0) != 0) {
      if (i == 1) o.command = a;
      else o.positional.push_back(a);
      continue;
    }
    std::string name = a.substr(2), value;
    // The "=" form is tried first and splits at the first "=", so "--name=a=b" gives the name
    // "name" and the value "a=b". The value is cut out before `name` is shortened, since both come
    // from the same string.
    if (auto eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    } else if (std::find(std::begin(kFlags), std::end(kFlags), name) != std::end(kFlags)) {
      // A flag takes no following argument. Serve tests it only for being non-empty, so
      // "--access-log=" turns off a flag set in the environment.
      value = "1";
    } else if (i + 1 < argc) {
      // The next argument is taken whatever it looks like, so "--start-in -60" works; advancing
      // `i` keeps it from being parsed again.
      value = argv[++i];
    } else {
      std::fprintf(stderr, "coinpath-web: --%s needs a value\n%s", name.c_str(), kUsage);
      return false;
    }
    o.values[name] = value;
  }
  return true;
}

// Prints the reason and returns null when the database can't be opened; callers turn that into
// exit code 1.
std::unique_ptr<Store> OpenStore(const Options& o, bool serving = false) {
  std::string error;
  auto store = Store::Open(o.Get("db", "coinpath-web.db"), &error, serving);
  if (!store) std::fprintf(stderr, "coinpath-web: %s\n", error.c_str());
  return store;
}

// Runs until the server stops. The locals are destroyed in reverse order, so the server goes
// before the service, the service before the mailer, and the store last, after everything that
// refers to it.
int Serve(const Options& o) {
  auto store = OpenStore(o, true);
  if (!store) return 1;
  SeedStringTables(*store, o.Get("strings", COINPATH_DEFAULT_STRINGS_DIR));

  HttpServerOptions http;
  http.host = o.Get("host", "127.0.0.1");
  http.port = static_cast<uint16_t>(o.Number("port", coinpath::defaults::kWebPort));
  http.threads = static_cast<int>(std::max(1LL, o.Number("threads", 4)));
  http.maxBodyBytes = static_cast<size_t>(std::max(1024LL, o.Number("max-body", 4 * 1024 * 1024)));

  ServiceConfig config;
  config.countryToken = o.Get("country-token", coinpath::defaults::kCountryToken);
  config.countryDefault = o.Get("country-default", "SA");
  config.passwordCost.opsLimit = static_cast<uint64_t>(std::max(1LL, o.Number("pwhash-ops", 2)));
  // The option is in MiB and the limit in bytes: the default 64 becomes 67108864. At least 1 MiB
  // is kept.
  config.passwordCost.memLimit = static_cast<size_t>(std::max(1LL, o.Number("pwhash-mem", 64))) * 1024u * 1024u;
  // The server and the service get the same body limit, after the 1024-byte minimum has been
  // applied.
  config.maxBodyBytes = http.maxBodyBytes;
  config.accessLog = !o.Get("access-log").empty();
  config.appLink = o.Get("app-link", config.appLink);

  std::string why;
  // A missing GeoIP database doesn't stop the service: `geo` stays null and the country default is
  // answered.
  auto geo = GeoIp::Open(o.Get("geoip", GeoIp::kDefaultDatabase), &why);
  if (!geo) std::fprintf(stderr, "coinpath-web level=info geoip=off reason=\"%s\"\n", why.c_str());
  else std::fprintf(stderr, "coinpath-web level=info geoip=on\n");

  Mailer mailer(*store, {o.Get("smtp-url"), o.Get("smtp-from", "noreply@coinpath.invalid"), o.Get("smtp-user"),
                         o.Get("smtp-password")});
  // The lambda keeps a reference to `mailer`, so the mailer must be declared before the service
  // and outlive it.
  WebService service(*store, config, geo.get(), [&mailer] { mailer.Wake(); });
  HttpServer server(http, [&service](const WebRequest& r) { return service.Handle(r); });
  // Listening comes before the address is built, because with port 0 the real port is known only
  // afterwards.
  if (!server.Listen(&why)) {
    std::fprintf(stderr, "coinpath-web: %s\n", why.c_str());
    return 1;
  }
  std::string host = http.host == "0.0.0.0" ? "127.0.0.1" : http.host;
  std::string address = "http://" + host + ":" + std::to_string(server.Port()) + "/";
  // The service took its own copy of `config`, so the URL must be set through Config(); changing
  // the local variable would have no effect.
  service.Config().publicUrl = o.Get("public-url", address);
  if (service.Config().publicUrl.back() != '/') service.Config().publicUrl += '/';
  // Started only once listening has succeeded, so the early return above has no running mailer to
  // stop.
  mailer.Start();
  std::printf("coinpath-web listening on %s\n", address.c_str());
  // Output to a pipe is buffered, and Run doesn't return until the service stops; without the
  // flush a script waiting for the chosen port would see nothing.
  std::fflush(stdout);
  server.Run(true);
  mailer.Stop();
  std::fprintf(stderr, "coinpath-web level=info stopped; the database is closed\n");
  return 0;
}

int ImportStrings(const Options& o) {
  if (o.positional.empty()) {
    std::fprintf(stderr, "coinpath-web: import-strings needs a folder\n");
    return 2;
  }
  auto store = OpenStore(o);
  if (!store) return 1;
  std::vector<std::string> problems;
  int count = ImportStringTables(*store, o.positional[0], &problems);
  for (auto& p : problems) std::fprintf(stderr, "coinpath-web: refused %s\n", p.c_str());
  std::printf("imported %d language table(s)\n", count);
  // One refused file is enough for exit code 1, even when other tables were imported.
  return problems.empty() ? 0 : 1;
}

// All or nothing: "3,7,12" gives three ids, but "3,,7", "3,x" or "3,0" gives an empty list, which
// the caller reports as wrong usage. A trailing comma is accepted, and duplicates are kept.
std::vector<int64_t> ParseIds(const std::string& text) {
  std::vector<int64_t> ids;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(',', pos);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(pos, end - pos);
    char* stop = nullptr;
    long long id = std::strtoll(part.c_str(), &stop, 10);
    if (part.empty() || *stop || id <= 0) return {};
    ids.push_back(id);
    // After the last part this is one past the size, which ends the loop.
    pos = end + 1;
  }
  return ids;
}

int AddTournament(const Options& o) {
  std::string name = o.Get("name"), url = o.Get("url", "");
  std::vector<int64_t> users = ParseIds(o.Get("users"));
  if (name.empty() || users.empty()) {
    std::fprintf(stderr, "coinpath-web: add-tournament needs --name and --users ID,ID,...\n");
    return 2;
  }
  auto store = OpenStore(o);
  if (!store) return 1;
  int64_t startAt = NowSeconds() + o.Number("start-in", 600);
  int64_t wait = o.Number("wait", 300);
  // The lower bound also keeps the loop below moving: a step of 0 would never reach the end of
  // `users`.
  size_t size = static_cast<size_t>(std::clamp(o.Number("round-size", 4), 1LL, 4LL));
  int64_t tournament = store->CreateTournament(name, url);
  // Users are seated in the order given. Ten users with size 4 make rounds of 4, 4 and 2, all with
  // the same start time and wait. For tournament 5 the rooms are t5-r1, t5-r2 and t5-r3.
  for (size_t first = 0, round = 1; first < users.size(); first += size, ++round) {
    std::vector<int64_t> seats(users.begin() + static_cast<long>(first),
                               users.begin() + static_cast<long>(std::min(users.size(), first + size)));
    std::string room = "t" + std::to_string(tournament) + "-r" + std::to_string(round);
    std::string error;
    if (!store->AddRound(tournament, room, "Round " + std::to_string(round), startAt, wait, seats, &error)) {
      std::fprintf(stderr, "coinpath-web: %s\n", error.c_str());
      return 1;
    }
    std::printf("%s\n", room.c_str());
  }
  return 0;
}

// Starts no Mailer, so this command only prints mails and doesn't send them.
int Outbox(const Options& o) {
  auto store = OpenStore(o);
  if (!store) return 1;
  auto mails = store->UnsentMail(100);
  for (const Mail& m : mails) std::printf("To: %s\nSubject: %s\n\n%s\n----\n", m.recipient.c_str(), m.subject.c_str(), m.body.c_str());
  if (mails.empty()) std::puts("the outbox is empty");
  return 0;
}

int Stats(const Options& o) {
  auto store = OpenStore(o);
  if (!store) return 1;
  std::printf("schema version %d\n", store->SchemaVersion());
  // The count is cast because int64_t is `long` on some platforms, while %lld needs `long long`.
  for (const char* table : {"users", "play_sessions", "session_players", "progress_logs", "progress_ends",
                            "action_logs", "profit_loss_logs", "plan_logs", "confidence_logs", "languages",
                            "language_strings", "tournaments", "tournament_rounds", "outbox", "analytics_entries"})
    std::printf("%-18s %lld\n", table, static_cast<long long>(store->CountRows(table)));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) return 2;
  if (!InitCrypto()) {
    std::fprintf(stderr, "coinpath-web: libsodium could not start\n");
    return 1;
  }
  // Done here, while the program has one thread, because curl's global setup isn't thread-safe in
  // every build.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  // An unknown command leaves this value, so it exits with 2 like other wrong usage.
  int rc = 2;
  try {
    if (o.command == "serve") rc = Serve(o);
    else if (o.command == "import-strings") rc = ImportStrings(o);
    else if (o.command == "add-tournament") rc = AddTournament(o);
    else if (o.command == "outbox") rc = Outbox(o);
    else if (o.command == "stats") rc = Stats(o);
    else std::fprintf(stderr, "coinpath-web: unknown command '%s'\n%s", o.command.c_str(), kUsage);
  } catch (const std::exception& e) {
    // Catching here lets a failed command still reach the curl cleanup and return 1 instead of
    // terminating.
    std::fprintf(stderr, "coinpath-web: %s\n", e.what());
    rc = 1;
  }
  curl_global_cleanup();
  return rc;
}
