// The debug log: every line is kept by the current App (tests read it) and echoed to stderr.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace coinpath {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// One per App. Keeps the newest `capacity` lines; listeners see every line (the crash-report
// forwarding listens for errors).
class LogBook {
 public:
  using Listener = std::function<void(const LogLine&)>;

  void Add(LogLevel level, std::string text);
  const std::deque<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view needle) const;
  int Count(std::string_view needle) const;
  int CountLevel(LogLevel level) const;
  void Clear() { lines_.clear(); }

  int AddListener(Listener listener);
  void RemoveListener(int id);

  bool echo = true;         // also write to stderr
  std::string echoPrefix;   // tells Apps apart on stderr
  size_t capacity = 20000;

 private:
  std::deque<LogLine> lines_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 1;
  bool delivering_ = false;
};

// The log of the current App (or stderr when no App runs).
namespace Debug {
void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
}  // namespace Debug

}  // namespace coinpath
