// The app's local inbox: how other processes of the same user hand the running game a push
// notification or a deep link on this machine (`coinpath --notify JSON`, `coinpath --deeplink URL`).
// Messages are files dropped into the folder "inbox" of the data folder; the folder is the user's
// own (mode 0700) and the game takes only regular files of that user, at most 4 KiB each, and
// removes every file it looks at. The game holds a lock on "coinpath.lock" in the data folder while
// it runs, which tells a sender whether there is anyone to deliver to.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace coinpath {

class LocalInbox {
 public:
  static constexpr size_t kMaxMessageBytes = 4096;
  enum class Kind { Notification, DeepLink };
  struct Message {
    Kind kind;
    std::string text;
  };

  // Drops a message; false with the reason when the inbox is not private or cannot be written.
  static bool Deliver(const std::filesystem::path& dataDir, Kind kind, const std::string& text, std::string* why);
  // Takes every waiting message out of the inbox, oldest first. Files that are not the user's
  // plain files, are too large or of no known kind are removed unread and named in `refused`.
  static std::vector<Message> Collect(const std::filesystem::path& dataDir, std::vector<std::string>* refused = nullptr);
  static std::filesystem::path Folder(const std::filesystem::path& dataDir) { return dataDir / "inbox"; }
};

// Held by the running game for its data folder; a second holder is refused while it lives.
class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  // True when this process now holds the lock.
  bool Acquire(const std::filesystem::path& dataDir);
  bool Held() const { return fd_ >= 0; }
  // True when some process holds the lock of that data folder.
  static bool IsHeld(const std::filesystem::path& dataDir);

 private:
  int fd_ = -1;
};

}  // namespace coinpath
