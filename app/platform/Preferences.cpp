// Preferences file: {"key": {"s": "text"} | {"i": 3} | {"f": 0.5}}.
#include "platform/Preferences.h"

#include <nlohmann/json.hpp>

#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace coinpath {

// Keeps typed values in a map and mirrors them to one JSON file. The constructor loads the file
// once; after that getters read only the map, while setters and deletes change the map and then
// rewrite the whole file through Save. The tag stored with each value records its type, so Load
// restores the type that was set. A getter asking for another type than the one held gets its
// fallback. The PlayerPrefs functions forward to the preferences of the current App.
Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void Preferences::Load() {
  auto text = Files::ReadAll(file_);
  if (!text) return;
  // The last argument turns parse exceptions off: broken text comes back as a discarded value,
  // which the next check catches.
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Debug::LogError("Preferences file " + file_.string() + " is damaged; starting with none");
    return;
  }
  for (auto& [key, v] : j.items()) {
    // Entries of another form are skipped, so the next Save, which writes only the map, drops them
    // from the file.
    if (!v.is_object()) continue;
    // The tag decides the type, not the look of the number: {"f": 3} loads as the float 3, so
    // GetInt on it gives the fallback.
    if (v.contains("s") && v["s"].is_string()) values_[key] = v["s"].get<std::string>();
    else if (v.contains("i") && v["i"].is_number_integer()) values_[key] = v["i"].get<int>();
    else if (v.contains("f") && v["f"].is_number()) values_[key] = v["f"].get<float>();
  }
}

void Preferences::Save() const {
  // Starting from an explicit object makes an empty map come out as {}; a default json value would
  // be written as null, which Load rejects.
  nlohmann::json j = nlohmann::json::object();
  for (auto& [key, v] : values_) {
    if (auto* s = std::get_if<std::string>(&v)) j[key] = {{"s", *s}};
    else if (auto* i = std::get_if<int>(&v)) j[key] = {{"i", *i}};
    else j[key] = {{"f", std::get<float>(v)}};
  }
  // On failure the map keeps the new values, so the next successful Save still writes them.
  if (!Files::WriteAtomic(file_, j.dump())) Debug::LogError("Could not write " + file_.string());
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  auto* s = std::get_if<std::string>(&it->second);
  return s ? *s : fallback;
}
int Preferences::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  auto* i = std::get_if<int>(&it->second);
  return i ? *i : fallback;
}
float Preferences::GetFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  auto* f = std::get_if<float>(&it->second);
  return f ? *f : fallback;
}
void Preferences::SetString(const std::string& key, const std::string& value) {
  // Assigning replaces the type along with the value: a key that held an int holds a string
  // afterwards.
  values_[key] = value;
  Save();
}
void Preferences::SetInt(const std::string& key, int value) {
  values_[key] = value;
  Save();
}
void Preferences::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  Save();
}
void Preferences::DeleteKey(const std::string& key) {
  // Deleting an absent key erases nothing and so skips the write.
  if (values_.erase(key)) Save();
}
void Preferences::DeleteAll() {
  values_.clear();
  Save();
}

namespace PlayerPrefs {
std::string GetString(const std::string& k, const std::string& f) { return App::Current().Prefs().GetString(k, f); }
int GetInt(const std::string& k, int f) { return App::Current().Prefs().GetInt(k, f); }
float GetFloat(const std::string& k, float f) { return App::Current().Prefs().GetFloat(k, f); }
void SetString(const std::string& k, const std::string& v) { App::Current().Prefs().SetString(k, v); }
void SetInt(const std::string& k, int v) { App::Current().Prefs().SetInt(k, v); }
void SetFloat(const std::string& k, float v) { App::Current().Prefs().SetFloat(k, v); }
bool HasKey(const std::string& k) { return App::Current().Prefs().HasKey(k); }
void DeleteKey(const std::string& k) { App::Current().Prefs().DeleteKey(k); }
void DeleteAll() { App::Current().Prefs().DeleteAll(); }
}  // namespace PlayerPrefs

}  // namespace coinpath
