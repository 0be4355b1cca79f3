// The system browser.
#include "shell/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Settings.h"

// Checks an address, then starts xdg-open as a separate process with this process's environment,
// or only logs when not windowed.
extern char** environ;

namespace coinpath::SystemBrowser {

bool IsOpenable(const std::string& url) {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test, and
  // it is case-sensitive.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
  if (url.size() > 2048) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool Open(const std::string& url) {
  if (!IsOpenable(url)) {
    Debug::LogWarning("Not opened in the browser: the address is not an http or https address");
    return false;
  }
  if (!App::Current().GetSettings().GetBool("app.windowed")) {
    Debug::Log("Opening in the browser: " + url);
    return true;
  }
  const char* program = "xdg-open";
  std::string arg = url;
  // The argument list needs writable strings, hence the copy of the address, and must end with a
  // null pointer.
  char* argv[] = {const_cast<char*>(program), arg.data(), nullptr};
  pid_t pid = 0;
  // Returns an error number directly, 0 meaning started.
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    Debug::LogWarning("Could not start the browser (xdg-open)");
    return false;
  }
  // xdg-open hands the address on and ends; it is not waited for on the frame.
  Debug::Log("Opened in the browser: " + url);
  return true;
}

}  // namespace coinpath::SystemBrowser
