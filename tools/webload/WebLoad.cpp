// coinpath-webload: the web traffic of many family matches at once, each on its own connection:
// a session, four players, their purchase plans, then per turn a progress entry, two actions and
// the turn's end, and the end of the session. Prints requests per second and latency percentiles,
// overall and for the turn logs. Without --url it starts a coinpath-web of the build itself on
// loopback with a database in a temporary folder, and stops it at the end.
//   coinpath-webload [--url BASE] [--matches N] [--turns N] [--threads N] [--server-threads N]
//                    [--seconds LIMIT]
#include <curl/curl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "protocol/JsonRecord.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the server
// inherits the environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using coinpath::Json;

struct Options {
  // Left empty, this makes main start a server of its own.
  std::string url;
  int matches = 64;
  int turns = 40;
  int threads = 2;
  int serverThreads = 4;
  double seconds = 120;
};

// One match: its requests one after the other, on one connection of its own.
struct MatchRun {
  int index = 0;
  std::string device;
  int step = 0;  // 0 start, 1 players, 2..5 plans, then 4 requests per turn, then the end
  int session = 0;
  std::vector<int> players;
  int progress = 0;
  bool done = false;
  bool failed = false;
  // Run creates the handle and the header list and frees both at its end; the struct itself
  // releases nothing.
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  // libcurl does not copy the POST data, so body has to stay unchanged until the answer is in.
  // Keeping it in the match, and not in a local of Send, ensures that.
  std::string body, reply;
  std::string route;
  Clock::time_point sent;
};

// Shared by all client threads, which hold the mutex while they change it. main reads the figures
// without it, but only after joining the threads.
struct Stats {
  std::mutex mutex;
  std::vector<double> all, logs;  // milliseconds
  long long refused = 0, errors = 0;
  void Add(bool log, double ms) {
    std::lock_guard lock(mutex);
    all.push_back(ms);
    if (log) logs.push_back(ms);
  }
};

// Sorts the caller's vector in place and takes the nearest rank: with 10 values, p 0.5 gives 0.5 *
// 9 + 0.5 = 5, the sixth smallest. An empty vector gives 0.
double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

// libcurl may deliver a reply in several pieces, so this appends. Returning anything other than
// the size received would abort the transfer.
size_t Collect(char* d, size_t s, size_t n, void* u) {
  static_cast<std::string*>(u)->append(d, s * n);
  return s * n;
}

class Driver {
 public:
  // Keeps references only, so the options and the stats must outlive the driver and its threads.
  Driver(const Options& o, Stats& stats) : o_(o), stats_(stats) {}

  // Plays matches [first, last) to their end (or until the time limit).
  void Run(int first, int last, Clock::time_point deadline) {
    CURLM* multi = curl_multi_init();
    // Each match lives behind a pointer because libcurl holds the addresses of the match and its
    // reply, which must not move.
    std::vector<std::unique_ptr<MatchRun>> runs;
    for (int i = first; i < last; ++i) {
      auto m = std::make_unique<MatchRun>();
      m->index = i;
      m->device = "load-" + std::to_string(i);
      m->easy = curl_easy_init();
      m->headers = curl_slist_append(nullptr, "Content-Type: application/json");
      m->headers = curl_slist_append(m->headers, ("Device: " + m->device).c_str());
      // An empty Expect removes the header libcurl may add to larger POSTs; waiting for the
      // server's go-ahead would distort the latencies.
      m->headers = curl_slist_append(m->headers, "Expect:");
      runs.push_back(std::move(m));
    }
    for (auto& m : runs) Send(multi, *m);
    int active = static_cast<int>(runs.size());
    // One thread serves all its matches from this loop. Each match has one request in flight, and
    // its next is sent only when the answer has been handled.
    while (active > 0 && Clock::now() < deadline) {
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        MatchRun* m = nullptr;
        // Send stored the match's address in the handle, which is how a finished transfer finds
        // its match again.
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&m));
        curl_multi_remove_handle(multi, m->easy);
        Answered(*m, msg->data.result);
        if (m->done) --active;
        else Send(multi, *m);
      }
      // Wakes as soon as a transfer has something to do, and after 100 ms at the latest, so the
      // deadline is still checked when the server is silent.
      curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    // At the deadline some transfers may still be running. Each handle therefore leaves the multi
    // handle before it is freed, and its headers go only after it.
    for (auto& m : runs) {
      curl_multi_remove_handle(multi, m->easy);
      curl_easy_cleanup(m->easy);
      curl_slist_free_all(m->headers);
    }
    curl_multi_cleanup(multi);
  }

 private:
  // The request of the match's current step.
  void Next(MatchRun& m) {
    // Turns start at step 6 and take 4 requests each, so 40 turns end at step 166 and a whole
    // match makes 167 requests.
    const int planSteps = 4, firstTurn = 2 + planSteps, turnSteps = 4;
    const int endStep = firstTurn + o_.turns * turnSteps;
    if (m.step == 0) {
      m.route = "start_session";
      m.body = Json{{"user_id", 0}, {"room_id", ""}, {"type", "Family"}, {"version", "v.load"}}.dump();
    } else if (m.step == 1) {
      Json players = Json::array();
      for (int seat = 0; seat < 4; ++seat)
        players.push_back(Json{{"session_id", m.session}, {"user_id", 0}, {"player_no", seat},
                               {"name", "Load " + std::to_string(seat)}, {"version", "v.load"}, {"image", ""}});
      m.route = "create_players";
      m.body = Json{{"players", players}}.dump();
    } else if (m.step < firstTurn) {
      // Steps 2 to 5 map to players 0 to 3, whose ids came with the create_players answer.
      int player = m.players[static_cast<size_t>(m.step - 2)];
      Json items = Json::array();
      for (int slot = 0; slot < 5; ++slot)
        items.push_back(Json{{"player_id", player}, {"item_id", slot}, {"item_name", slot < 3 ? "Ball" : ""},
                             {"item_category", slot < 3 ? "Toys" : ""}});
      m.route = "log_plan";
      m.body = Json{{"items", items}}.dump();
    } else if (m.step < endStep) {
      // Step 13 gives 13 - 6 = 7, so turn 1 and phase 3: the end of the second turn, played by
      // player 1. The players take turns by turn mod 4.
      int turn = (m.step - firstTurn) / turnSteps, phase = (m.step - firstTurn) % turnSteps;
      int player = m.players[static_cast<size_t>(turn % 4)];
      if (phase == 0) {
        m.route = "log_progress";
        m.body = Json{{"player_id", player}, {"station_id", turn % 40}, {"last_toss", 1 + turn % 2},
                      {"wallet", 500 - turn}, {"savings", 200}, {"score", turn / 4}}
                     .dump();
      } else if (phase < 3) {
        m.route = "log_action";
        // Both actions and the turn's end carry the id that log_progress returned in phase 0, so
        // these requests cannot be reordered or sent in parallel.
        m.body = Json{{"player_id", player}, {"progress_id", m.progress}, {"type", phase == 1 ? "Buy" : "Saved"},
                      {"obj_id", 3}, {"obj_name", "Bike"}, {"obj_category", "Sports"}, {"amount", -120},
                      {"transaction_account", "Wallet"}, {"is_opportunity", false}, {"time", 2.5},
                      {"direction", ""}, {"ping", 40}}
                     .dump();
      } else {
        m.route = "end_progress";
        m.body = Json{{"progress_id", m.progress}, {"priorities_badge", 50}, {"purchase_plans_badge", 20},
                      {"saving_badge", 10}, {"donations_badge", 0}, {"income_sources_badge", 5}}
                     .dump();
      }
    } else {
      m.route = "end_session";
      m.body = Json{{"session_id", m.session}, {"first_player", m.players[0]}, {"second_player", m.players[1]},
                    {"third_player", m.players[2]}, {"last_player", m.players[3]}}
                   .dump();
    }
  }

  void Send(CURLM* multi, MatchRun& m) {
    Next(m);
    // Collect only appends, so the previous answer has to go first or the two would be parsed as
    // one text.
    m.reply.clear();
    const std::string url = o_.url + "tamsa/home/" + m.route;
    curl_easy_setopt(m.easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(m.easy, CURLOPT_HTTPHEADER, m.headers);
    curl_easy_setopt(m.easy, CURLOPT_POSTFIELDS, m.body.c_str());
    curl_easy_setopt(m.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m.body.size()));
    curl_easy_setopt(m.easy, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(m.easy, CURLOPT_WRITEDATA, &m.reply);
    curl_easy_setopt(m.easy, CURLOPT_PRIVATE, &m);
    // Stops libcurl from using signals for its timeouts, which does not work with several threads.
    curl_easy_setopt(m.easy, CURLOPT_NOSIGNAL, 1L);
    // The clock starts before the handle is added, so the latency includes connecting and any wait
    // until this thread's loop picks up the answer.
    m.sent = Clock::now();
    curl_multi_add_handle(multi, m.easy);
  }

  // Records the latency, stores the ids that later requests need, and moves the match on. Any
  // failure ends the match, since the remaining steps build on the missing answer.
  void Answered(MatchRun& m, CURLcode rc) {
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - m.sent).count();
    // rfind from position 0 tests for the prefix. The four log_plan requests therefore count among
    // the turn logs too.
    bool log = m.route.rfind("log_", 0) == 0 || m.route == "end_progress";
    stats_.Add(log, ms);
    // With exceptions switched off, a reply that is no JSON gives a value that is not an object,
    // and the check below treats it as refused.
    Json j = rc == CURLE_OK ? Json::parse(m.reply, nullptr, false) : Json();
    if (rc != CURLE_OK || !j.is_object() || !j.value("Status", false)) {
      // Add has already released this mutex; taking it while still held would deadlock. It also
      // guards the failure count, so only the first three failures across all threads are printed.
      std::lock_guard lock(stats_.mutex);
      (rc != CURLE_OK ? stats_.errors : stats_.refused)++;
      if (stats_.errors + stats_.refused <= 3)
        std::fprintf(stderr, "webload: %s: %s\n", m.route.c_str(), rc != CURLE_OK ? curl_easy_strerror(rc) : m.reply.c_str());
      m.done = m.failed = true;
      return;
    }
    const Json& result = j["Result"];
    if (m.route == "start_session") m.session = result.value("session_id", 0);
    if (m.route == "create_players")
      for (auto& p : result["players"]) m.players.push_back(p.value("player_id", 0));
    if (m.route == "log_progress") m.progress = result.value("progress_id", 0);
    if (m.route == "end_session") m.done = true;
    // The step moves on only after a good answer, so Next always finds the ids of the earlier
    // steps in place.
    ++m.step;
  }

  const Options& o_;
  Stats& stats_;
};

// The service of the build, on a free loopback port with a new database.
struct OwnServer {
  pid_t pid = 0;
  std::filesystem::path folder;
  std::string url;

  bool Start(int threads) {
    folder = std::filesystem::temp_directory_path() / ("coinpath-webload-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // Port 0 lets the system choose a free port, so the address is known only once the server
    // prints it.
    std::vector<std::string> args{COINPATH_WEB_BINARY, "--port", "0", "--db", (folder / "load.db").string(),
                                  "--threads", std::to_string(threads), "--strings", (folder / "none").string()};
    // The pointers lead into the strings of args, which must not change before the spawn.
    // posix_spawn finds the end of the list by the null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its copy of the write end. Otherwise a server that exits without
    // printing a line would never cause an end of file, and the read loop would hang.
    close(out[1]);
    std::string line;
    char c;
    while (rc == 0 && line.find('\n') == std::string::npos && read(out[0], &c, 1) == 1) line += c;
    close(out[0]);
    auto at = line.find("http://");
    if (rc != 0 || at == std::string::npos) return false;
    // Takes the address up to the end of the line. The path is appended without a separator, so
    // the printed address has to end in a slash.
    url = line.substr(at, line.find('\n') - at) + "index.php/";
    return true;
  }
  // Runs on every return from main, also when Start failed after the spawn. Waiting for the
  // process ensures that it no longer uses the database when the folder is removed.
  ~OwnServer() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    // The error code variant reports a failed removal without throwing, as an exception leaving a
    // destructor would end the program.
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
};

}  // namespace

int main(int argc, char** argv) {
  Options o;
  // Options come in name and value pairs. The lower bounds also catch text that is no number,
  // which converts to 0, so the later division by the thread count cannot be by zero.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i], v = argv[i + 1];
    if (a == "--url") o.url = v;
    else if (a == "--matches") o.matches = std::max(1, std::atoi(v.c_str()));
    else if (a == "--turns") o.turns = std::max(1, std::atoi(v.c_str()));
    else if (a == "--threads") o.threads = std::max(1, std::atoi(v.c_str()));
    else if (a == "--server-threads") o.serverThreads = std::max(1, std::atoi(v.c_str()));
    else if (a == "--seconds") o.seconds = std::max(1.0, std::atof(v.c_str()));
    else {
      std::fprintf(stderr, "webload: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  // Done before any thread starts, because libcurl's global setup is not thread-safe in every
  // build.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  OwnServer own;
  if (o.url.empty()) {
    if (!own.Start(o.serverThreads)) {
      std::fprintf(stderr, "webload: could not start %s\n", COINPATH_WEB_BINARY);
      return 1;
    }
    o.url = own.url;
  }
  if (o.url.back() != '/') o.url += '/';
  std::printf("webload: %d matches of %d turns against %s (%d client threads)\n", o.matches, o.turns, o.url.c_str(),
              o.threads);
  Stats stats;
  // All threads share this one driver. Run keeps its matches and its multi handle in locals, so
  // the stats are the only thing they change together.
  Driver driver(o, stats);
  auto start = Clock::now();
  auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
  std::vector<std::thread> threads;
  for (int t = 0; t < o.threads; ++t) {
    // Splits the matches without gaps or overlap: 64 over 3 threads gives 0 to 21, 21 to 42 and 42
    // to 64, each without its last number. With more threads than matches some ranges are empty,
    // and those threads finish at once.
    int first = o.matches * t / o.threads, last = o.matches * (t + 1) / o.threads;
    // first and last are copied because they end with this pass of the loop, while the thread goes
    // on.
    threads.emplace_back([&, first, last] { driver.Run(first, last, deadline); });
  }
  for (auto& t : threads) t.join();
  double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  size_t total = stats.all.size(), logs = stats.logs.size();
  std::printf("requests   %zu in %.2f s: %.0f requests/s\n", total, elapsed, static_cast<double>(total) / elapsed);
  std::printf("turn logs  %zu: %.0f log requests/s\n", logs, static_cast<double>(logs) / elapsed);
  // The maximum is read with back(), which is right only because the Percentile calls before it
  // have sorted the vector.
  double p50 = Percentile(stats.all, 0.50), p99 = Percentile(stats.all, 0.99), worst = stats.all.empty() ? 0 : stats.all.back();
  std::printf("latency    p50 %.2f ms  p99 %.2f ms  max %.2f ms (all requests)\n", p50, p99, worst);
  std::printf("           p50 %.2f ms  p99 %.2f ms (turn logs)\n", Percentile(stats.logs, 0.50), Percentile(stats.logs, 0.99));
  std::printf("refused    %lld   transport errors %lld\n", stats.refused, stats.errors);
  curl_global_cleanup();
  // Matches cut off by the time limit count neither as refused nor as errors, so the deadline is
  // tested as well.
  return stats.refused + stats.errors == 0 && Clock::now() < deadline ? 0 : 1;
}
