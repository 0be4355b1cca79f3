// Debug log storage and delivery.
#include "platform/Log.h"

#include <cstdio>

#include "platform/App.h"

namespace coinpath {

void LogBook::Add(LogLevel level, std::string text) {
  // Echoed before the text is moved into `lines_`, which leaves `text` unusable.
  if (echo) {
    const char* tag = level == LogLevel::Error ? "E " : level == LogLevel::Warning ? "W " : "";
    std::fprintf(stderr, "%s%s%s\n", echoPrefix.c_str(), tag, text.c_str());
  }
  lines_.push_back({level, std::move(text)});
  while (lines_.size() > capacity) lines_.pop_front();
  if (delivering_) return;  // a listener that logs must not recurse into the listeners
  delivering_ = true;
  // Listeners may add or remove listeners while they run, so the loop walks a copy: one removed
  // during delivery still gets this call, and one added waits for a later line.
  auto snapshot = listeners_;
  for (auto& [id, fn] : snapshot) fn(lines_.back());
  delivering_ = false;
}

bool LogBook::Contains(std::string_view needle) const { return Count(needle) > 0; }

// Counts matching lines, not occurrences, and only among those still kept. An empty needle matches
// every line.
int LogBook::Count(std::string_view needle) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.text.find(needle) != std::string::npos) ++n;
  return n;
}

int LogBook::CountLevel(LogLevel level) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.level == level) ++n;
  return n;
}

// Ids start at 1 and are not handed out again after a removal, so an old id can't remove a newer
// listener.
int LogBook::AddListener(Listener listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void LogBook::RemoveListener(int id) {
  std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

namespace {
void Write(LogLevel level, std::string_view text) {
  if (App* app = App::CurrentOrNull()) {
    app->Log().Add(level, std::string(text));
  } else {
    // The view need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  }
}
}  // namespace

namespace Debug {
void Log(std::string_view text) { Write(LogLevel::Info, text); }
void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void LogError(std::string_view text) { Write(LogLevel::Error, text); }
}  // namespace Debug

}  // namespace coinpath
