// Opens an address in the user's browser (xdg-open, started directly with the address as its one
// argument: no shell reads it). Only http and https addresses without spaces or control
// characters are opened; a headless run (no run setting "app.windowed") only logs the address.
#pragma once

#include <string>

namespace coinpath::SystemBrowser {
bool IsOpenable(const std::string& url);
// True when the browser was started (or, headless, would have been).
bool Open(const std::string& url);
}  // namespace coinpath::SystemBrowser
