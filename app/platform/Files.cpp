// File helpers.
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace coinpath::Files {

namespace fs = std::filesystem;

namespace {
// Reads up to `limit` bytes from the start of the file (everything when `limit` is npos).
std::optional<std::string> Read(const fs::path& path, size_t limit) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string out;
  struct stat st {};
  // The reported size serves only to reserve memory. The loop reads on to the end of the file, so
  // a file that reports size 0 (as many under /proc do) or grows meanwhile still comes out right.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(std::min(limit, static_cast<size_t>(st.st_size)));
  char chunk[16384];
  while (out.size() < limit) {
    // The request shrinks to what is still wanted, so `out` never passes `limit`: with a limit of
    // 20000, a full first read of 16384 bytes leaves 3616 to ask for.
    ssize_t n = ::read(fd, chunk, std::min(sizeof(chunk), limit - out.size()));
    // A signal that arrives before any byte was read is no failure of the file.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}
}  // namespace

std::optional<std::string> ReadAll(const fs::path& path) { return Read(path, std::string::npos); }

std::optional<std::string> ReadPrefix(const fs::path& path, size_t limit) { return Read(path, limit); }

bool WriteAtomic(const fs::path& path, std::string_view data) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  fs::path tmp = path;
  // Added to the whole name, "a.json" giving "a.json.tmp", so both lie in one folder: a rename
  // replaces its target in one step only within a file system.
  tmp += ".tmp";
  // Readable by the owner alone, and emptied first in case an interrupted write left one behind.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n <= 0) {
      ::close(fd);
      fs::remove(tmp, ec);
      return false;
    }
    // A write may take fewer bytes than it was offered; the rest goes in the next round.
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the new name on an
  // incomplete file.
  bool ok = ::fsync(fd) == 0;
  // The close stands first in the condition so that it also runs after a failed flush.
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    fs::remove(tmp, ec);
    return false;
  }
  fs::rename(tmp, path, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool Remove(const fs::path& path) {
  std::error_code ec;
  // False both when nothing was there and when the removal failed.
  return fs::remove(path, ec);
}

fs::path DefaultDataFolder() {
  // A variable that is set but empty counts as unset, here and below.
  if (const char* d = std::getenv("COINPATH_DATA"); d && *d) return d;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "coinpath";
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local/share/coinpath";
  return fs::temp_directory_path() / "coinpath";
}

fs::path ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  // Going through unsigned char keeps a byte from 0x80 up from being sign-extended over its
  // neighbours' bits.
  auto b = [&](size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[k])); };
  for (; i + 2 < bytes.size(); i += 3) {
    // Three bytes make 24 bits, cut into four 6-bit digits from the top: "Man" is 0x4D616E, digits
    // 19, 22, 5, 46, written "TWFu".
    unsigned v = (b(i) << 16) | (b(i + 1) << 8) | b(i + 2);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (i + 1 == bytes.size()) {
    unsigned v = b(i) << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    unsigned v = (b(i) << 16) | (b(i + 1) << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string out;
  unsigned acc = 0;
  int bits = 0;
  size_t padding = 0;
  for (char c : text) {
    if (c == '=') {
      ++padding;
      continue;
    }
    if (padding) return std::nullopt;  // data after padding
    int v = value(c);
    if (v < 0) return std::nullopt;
    acc = (acc << 6) | static_cast<unsigned>(v);
    bits += 6;
    // At most one byte is complete per digit, and bits already written out stay above the mask.
    // "TQ==" gives 19 and 16, so `acc` is 1232 with 12 bits; shifted by 4 that is 77, "M", and the
    // last four bits are dropped.
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  if (padding > 2) return std::nullopt;
  return out;
}

}  // namespace coinpath::Files
