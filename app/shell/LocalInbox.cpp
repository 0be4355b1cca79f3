// The inbox folder: private to the user, files written whole and renamed into place.
#include "shell/LocalInbox.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>

namespace coinpath {

namespace {

// Messages travel between processes as files. Deliver writes the text under a dot name and renames
// it to one whose ending tells the kind; Collect skips dot names, sorts the rest, then reads and
// removes them one by one. Both first let PrivateFolder check the folder. InstanceLock works apart
// from this: it holds a file lock in the data folder, which IsHeld probes from outside.
const char* Suffix(LocalInbox::Kind kind) { return kind == LocalInbox::Kind::Notification ? ".notify" : ".deeplink"; }

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The folder exists, is a real folder (not a link), belongs to this user and no one else may
// write or read it.
bool PrivateFolder(const std::filesystem::path& folder, bool create, std::string* why) {
  // Only a sender creates the folder. create_directories leaves the mode to the umask, so chmod
  // narrows it, and the check below judges the result.
  if (create) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    ::chmod(folder.c_str(), 0700);
  }
  struct stat st{};
  // lstat does not follow a symbolic link, so a link at this path fails the directory test.
  if (::lstat(folder.c_str(), &st) != 0) {
    if (why) *why = "there is no inbox folder " + folder.string();
    return false;
  }
  // The mask 077 covers the group and other bits: 0700 passes, while 0750 leaves 050 and is
  // refused.
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
    if (why) *why = "the inbox folder " + folder.string() + " is not this user's private folder";
    return false;
  }
  return true;
}

std::string UniqueName() {
  static std::atomic<unsigned> counter{0};
  auto now = std::chrono::system_clock::now().time_since_epoch();
  long long us = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
  std::random_device entropy;
  char name[64];
  // Zero padding makes text order equal time order, which Collect's sort relies on. The counter
  // and the random part separate names made in the same microsecond.
  std::snprintf(name, sizeof name, "%016lld-%05u-%08x", us, counter++ % 100000u, entropy());
  return name;
}

}  // namespace

bool LocalInbox::Deliver(const std::filesystem::path& dataDir, Kind kind, const std::string& text, std::string* why) {
  if (text.empty() || text.size() > kMaxMessageBytes) {
    if (why) *why = "a message must have 1 to " + std::to_string(kMaxMessageBytes) + " bytes";
    return false;
  }
  const auto folder = Folder(dataDir);
  if (!PrivateFolder(folder, true, why)) return false;
  const std::string name = UniqueName();
  const auto temp = folder / ("." + name + ".part");
  // O_EXCL makes the open fail if the name is already taken, so no existing file is overwritten.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (why) *why = "could not write into the inbox";
    return false;
  }
  // A short write counts as a failure. In the next line close stands first, so it runs even then.
  bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  written = ::close(fd) == 0 && written;
  std::error_code ec;
  // A rename within one folder is atomic, so a collector sees the whole message or nothing.
  if (written) std::filesystem::rename(temp, folder / (name + Suffix(kind)), ec);
  if (!written || ec) {
    std::filesystem::remove(temp, ec);
    if (why) *why = "could not write into the inbox";
    return false;
  }
  return true;
}

std::vector<LocalInbox::Message> LocalInbox::Collect(const std::filesystem::path& dataDir,
                                                     std::vector<std::string>* refused) {
  std::vector<Message> out;
  const auto folder = Folder(dataDir);
  std::string why;
  if (!PrivateFolder(folder, false, &why)) {
    std::error_code ec;
    // A missing folder only means that nothing was sent; a folder that exists but fails the check
    // is reported.
    if (std::filesystem::exists(folder, ec) && refused) refused->push_back(why);
    return out;
  }
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.') continue;  // still being written
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());  // names begin with the time they were written
  for (const std::string& name : names) {
    const auto path = folder / name;
    std::optional<Kind> kind;
    if (EndsWith(name, ".notify")) kind = Kind::Notification;
    else if (EndsWith(name, ".deeplink")) kind = Kind::DeepLink;
    // O_NONBLOCK keeps the open from hanging on a named pipe that has no writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st{};
    // fstat looks at the opened descriptor, so the file checked is the very one that is read.
    bool plain = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    bool fits = plain && st.st_size > 0 && static_cast<size_t>(st.st_size) <= kMaxMessageBytes;
    std::string text;
    if (kind && fits) {
      text.resize(static_cast<size_t>(st.st_size));
      fits = ::read(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    if (fd >= 0) ::close(fd);
    std::filesystem::remove(path, ec);
    if (!kind || !fits) {
      if (refused)
        refused->push_back(name + (!kind ? ": not a message" : !plain ? ": not this user's plain file" : ": too large or empty"));
      continue;
    }
    out.push_back({*kind, std::move(text)});
  }
  return out;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool InstanceLock::Acquire(const std::filesystem::path& dataDir) {
  if (fd_ >= 0) return true;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  int fd = ::open((dataDir / "coinpath.lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // LOCK_NB fails at once instead of waiting. The system drops the lock when the process ends, so
  // a leftover file does not count as held.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

bool InstanceLock::IsHeld(const std::filesystem::path& dataDir) {
  // Without O_CREAT, asking leaves no lock file behind.
  int fd = ::open((dataDir / "coinpath.lock").c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  // Getting the lock means nobody held it, and closing the descriptor gives it back.
  bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

}  // namespace coinpath
