// File helpers for the private data folder: whole-file reads and crash-safe writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace coinpath::Files {

std::optional<std::string> ReadAll(const std::filesystem::path& path);
// The first `limit` bytes of a file (all of it when it is shorter); nothing when it cannot be read.
std::optional<std::string> ReadPrefix(const std::filesystem::path& path, size_t limit);
// Writes a temporary file beside `path`, flushes it to disk and renames it over `path`, so a crash
// mid-write leaves either the old file or the new one, never a broken one.
bool WriteAtomic(const std::filesystem::path& path, std::string_view data);
bool Exists(const std::filesystem::path& path);
bool Remove(const std::filesystem::path& path);

// The user's own data folder for the game when none is given.
std::filesystem::path DefaultDataFolder();
// The folder that holds the running executable.
std::filesystem::path ExecutableFolder();

std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace coinpath::Files
