// A real coinpath-web for a test: started on loopback with --port 0 and its own database in a
// temporary folder, read for the port it prints, stopped with SIGTERM at the end. Also runs the
// service's admin commands against the same database.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "server/Loopback.h"

extern char** environ;

namespace coinpath::test {

inline std::filesystem::path NewTempFolder(const std::string& tag) {
  static std::mt19937_64 names(std::random_device{}());
  auto dir = std::filesystem::temp_directory_path() / ("coinpath-" + tag + "-" + std::to_string(names()));
  std::filesystem::create_directories(dir);
  return dir;
}

// Runs a program to its end; its standard output is returned, its exit status in `status`.
inline std::string RunProgram(const std::vector<std::string>& args, int* status = nullptr) {
  int out[2];
  if (pipe(out) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[4096];
  ssize_t n;
  while (rc == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int wstatus = -1;
  if (rc == 0) waitpid(pid, &wstatus, 0);
  if (status) *status = rc == 0 && WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return text;
}

class WebServerProcess {
 public:
  // `extra` are more flags for the service; a database is made in a new folder unless given.
  explicit WebServerProcess(std::vector<std::string> extra = {}, std::filesystem::path db = {})
      : folder_(NewTempFolder("web")), db_(db.empty() ? folder_ / "web.db" : std::move(db)) {
    Start(std::move(extra));
  }
  ~WebServerProcess() {
    Stop();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  WebServerProcess(const WebServerProcess&) = delete;
  WebServerProcess& operator=(const WebServerProcess&) = delete;

  bool Started() const { return port_ > 0; }
  int Port() const { return port_; }
  std::string Root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  std::string BaseURL() const { return Root() + "index.php/"; }
  const std::filesystem::path& Database() const { return db_; }
  const std::filesystem::path& Folder() const { return folder_; }

  // Sends SIGTERM and waits; returns the exit status (-1 when it did not exit normally).
  int Stop() {
    if (pid_ <= 0) return exitStatus_;
    kill(pid_, SIGTERM);
    int wstatus = 0;
    waitpid(pid_, &wstatus, 0);
    pid_ = 0;
    port_ = 0;
    exitStatus_ = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    return exitStatus_;
  }
  // Starts again on the same database (after Stop).
  void Restart() {
    Stop();
    Start(extra_);
  }

  std::string ErrorOutput() const {
    std::ifstream in(folder_ / "stderr.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // An admin command on this service's database ("stats", "outbox", "add-tournament" ...).
  std::string Admin(std::vector<std::string> args, int* status = nullptr) const {
    std::vector<std::string> full{COINPATH_WEB_BINARY};
    for (auto& a : args) full.push_back(a);
    full.push_back("--db");
    full.push_back(db_.string());
    return RunProgram(full, status);
  }
  // The number of rows of one table, read with the "stats" command.
  long long Count(const std::string& table) const {
    std::istringstream lines(Admin({"stats"}));
    std::string name;
    long long n = -1;
    std::string line;
    while (std::getline(lines, line)) {
      std::istringstream words(line);
      if (words >> name >> n && name == table) return n;
    }
    return -1;
  }

 private:
  void Start(std::vector<std::string> extra) {
    extra_ = extra;
    std::vector<std::string> args{COINPATH_WEB_BINARY, "--port", "0", "--db", db_.string(), "--pwhash-ops", "1",
                                  "--pwhash-mem", "8", "--geoip", (folder_ / "no-geoip.dat").string(),
                                  "--strings", (folder_ / "no-strings").string(), "--threads", "4"};
    for (auto& e : extra) args.push_back(e);
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string errorFile = (folder_ / "stderr.txt").string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
      pid_ = 0;
      close(out[0]);
      return;
    }
    // The service prints one line once it listens; a service that fails to start closes the pipe.
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&p, 1, 30000) > 0) {
      char c[256];
      ssize_t n = read(out[0], c, sizeof c);
      if (n <= 0) break;
      line.append(c, static_cast<size_t>(n));
    }
    close(out[0]);
    auto at = line.find("127.0.0.1:");
    if (at != std::string::npos) port_ = std::atoi(line.c_str() + at + 10);
  }

  std::filesystem::path folder_;
  std::filesystem::path db_;
  std::vector<std::string> extra_;
  pid_t pid_ = 0;
  int port_ = 0;
  int exitStatus_ = -1;
};

}  // namespace coinpath::test
