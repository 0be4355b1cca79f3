// Settings fixed for a build or a run (service addresses, tokens, edition switches): built-in
// defaults, overridden by "settings.json" in the data folder, overridden by command-line
// "--set key=value" pairs. Secrets are read from here, never written into code or logs.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace coinpath {

class Settings {
 public:
  Settings() = default;
  // Reads the data folder's "settings.json" (an object of strings) and the given pairs.
  void Load(const std::filesystem::path& dataFolder, const std::vector<std::string>& pairs);

  std::string Get(const std::string& key, const std::string& fallback = "") const;
  bool GetBool(const std::string& key, bool fallback = false) const;
  int GetInt(const std::string& key, int fallback = 0) const;
  void Set(const std::string& key, std::string value) { values_[key] = std::move(value); }
  bool Has(const std::string& key) const { return values_.count(key) > 0; }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace coinpath
