// Persistent key-value preferences with delete-all, kept as one JSON file in the data folder and
// written through on every change.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace coinpath {

class Preferences {
 public:
  explicit Preferences(std::filesystem::path file);

  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
  void DeleteKey(const std::string& key);
  void DeleteAll();

 private:
  using Value = std::variant<std::string, int, float>;
  void Load();
  void Save() const;

  std::filesystem::path file_;
  std::map<std::string, Value> values_;
};

// The current App's preferences, as the game code calls them.
namespace PlayerPrefs {
std::string GetString(const std::string& key, const std::string& fallback = "");
int GetInt(const std::string& key, int fallback = 0);
float GetFloat(const std::string& key, float fallback = 0);
void SetString(const std::string& key, const std::string& value);
void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
}  // namespace PlayerPrefs

}  // namespace coinpath
