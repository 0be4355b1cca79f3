// Settings sources, weakest first: defaults in code at the call site, the data folder's file, the
// command line.
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/Log.h"

namespace coinpath {

// Settings are kept as text in one map, filled from settings.json and then from the pairs, so a
// pair replaces the file's value for the same key. The getters convert on each read and return the
// caller's fallback for a missing key.
void Settings::Load(const std::filesystem::path& dataFolder, const std::vector<std::string>& pairs) {
  if (auto text = Files::ReadAll(dataFolder / "settings.json")) {
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      Debug::LogError("settings.json is not a JSON object; its settings were ignored");
    } else {
      for (auto& [k, v] : j.items()) {
        // Strings are stored without JSON quotes, numbers and booleans as their JSON text; null,
        // arrays and objects are skipped.
        if (v.is_string()) values_[k] = v.get<std::string>();
        else if (v.is_boolean() || v.is_number()) values_[k] = v.dump();
      }
    }
  }
  for (auto& p : pairs) {
    // Splits at the first equals sign: "a=b=c" stores "b=c" under "a".
    auto eq = p.find('=');
    if (eq == std::string::npos || eq == 0) {
      Debug::LogWarning("Ignored setting '" + p + "' (expected key=value)");
      continue;
    }
    values_[p.substr(0, eq)] = p.substr(eq + 1);
  }
}

std::string Settings::Get(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

bool Settings::GetBool(const std::string& key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  return it->second == "1" || it->second == "true" || it->second == "yes";
}

int Settings::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  try {
    // Trailing text is ignored, so "12px" gives 12; text without a leading number, or out of
    // range, throws and yields the fallback.
    return std::stoi(it->second);
  } catch (...) {
    return fallback;
  }
}

}  // namespace coinpath
