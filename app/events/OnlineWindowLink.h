// The online side of every window, in one seam. In an online match the online screen registers a
// link in the App; off-line there is none, so a window decides for itself, registers with nobody
// and sends nothing. Windows reach it only through Window (IsMyTurn at creation, the current
// window on Show, RelayAction for a user action).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace coinpath {

class Window;

// One argument of a remote call: int32, bool, 32-bit float, text, or an array of int32 or text.
using RelayArg = std::variant<int32_t, bool, float, std::string, std::vector<int32_t>, std::vector<std::string>>;

class OnlineWindowLink {
 public:
  virtual ~OnlineWindowLink() = default;
  // The current App's link; null off-line.
  static OnlineWindowLink* instance();
  static void Register(OnlineWindowLink* link);
  static void Unregister(OnlineWindowLink* link);

  // Whether this device decides for the player whose turn it is.
  virtual bool IsMyTurn() const = 0;
  // A root window that starts showing becomes the match screen's current window (which also
  // restarts the turn timer).
  virtual void SetCurrentWindow(Window& window) = 0;
  // Sends a user action of the deciding device's window to the other devices, which replay it on
  // their copy of the window.
  virtual void RelayAction(Window& window, const std::string& call, const std::vector<RelayArg>& args) = 0;
};

}  // namespace coinpath
