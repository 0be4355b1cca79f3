// Language requests with their caches in the data folder.
#include "service/LangAPIs.h"

#include <cctype>

#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "service/API_Handler.h"
#include "service/Reply.h"

namespace coinpath {

namespace {

// Delivers the language list or a string table from the data folder first, during the call itself,
// and again when the web service sends an accepted answer. Both requests take the same path: keep
// the callback in a member, read the cache, ask the service, then store the accepted text over the
// cache. For one request the callback may therefore run not at all, once or twice. String tables
// also pass through ToMap, so one with a repeated key neither reaches the caller nor replaces the
// cache.
std::string DataFile(const std::string& name) { return App::Current().DataPath().string() + name; }

// The table as a map, or nothing when a key repeats (such a table is not used).
std::optional<std::map<std::string, std::string>> ToMap(const std::vector<LocalizationItem>& items) {
  std::map<std::string, std::string> out;
  for (const LocalizationItem& item : items)
    if (!out.emplace(item.key, item.value).second) {
      Debug::LogWarning("The string table repeats the key '" + item.key + "'; it is not used");
      return std::nullopt;
    }
  return out;
}

template <class Response>
std::optional<Response> ReadCache(const std::string& file) {
  auto text = Files::ReadAll(DataFile(file));
  if (!text) return std::nullopt;
  JsonError error;
  auto reply = ReadAccepted<Response>(*text, &error);
  // substr(1) drops the leading slash that the cache names carry for joining to the data path.
  if (!reply) Debug::LogWarning("The cached " + file.substr(1) + " was not used: " + error.Describe());
  return reply;
}

}  // namespace

LangAPIs* LangAPIs::instance() { return InstanceOf<LangAPIs>(); }

std::string LangAPIs::StringsCacheFile(const std::string& lang) {
  // The code becomes part of a file name: only plain codes ("arabic", "en-gb") are let through.
  if (lang.empty() || lang.size() > 32) return "";
  // Capitals, dots and slashes fail here, so "en-gb" gives "/en-gb_LangStrings.json" while "EN" or
  // "../x" gives "", which GetStrings treats as a refusal.
  for (char c : lang)
    if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_' ||
          c == '-'))
      return "";
  return "/" + lang + "_LangStrings.json";
}

void LangAPIs::GetLangs(LangsCallback callback) {
  getLangCallback = std::move(callback);
  if (auto cached = ReadCache<GetLangResponse>(kLangsCacheFile))
    if (getLangCallback) getLangCallback(cached->Result);
  if (!handler_) return;
  handler_->Get(
      url + "list",
      [this](std::string text) {
        auto reply = ReadAccepted<GetLangResponse>(text);
        if (!reply) return;
        if (getLangCallback) getLangCallback(reply->Result);
        // The text is stored as received, so a later ReadCache puts it through the same acceptance
        // check.
        if (!Files::WriteAtomic(DataFile(kLangsCacheFile), text)) Debug::LogWarning("Could not keep the language list");
      },
      {});
}

void LangAPIs::GetStrings(std::string language, StringsCallback callback) {
  lang = language;
  getLangStringsCallback = std::move(callback);
  const std::string cacheFile = StringsCacheFile(language);
  if (cacheFile.empty()) {
    Debug::LogWarning("'" + language + "' is not a language code; no strings are asked for");
    return;
  }
  if (auto cached = ReadCache<GetLangStringsResponse>(cacheFile))
    if (auto table = ToMap(cached->Result); table && getLangStringsCallback) getLangStringsCallback(*table);
  if (!handler_) return;
  handler_->Post(
      GetLangStringsRequest{language}, url + "strings",
      [this, cacheFile](std::string text) {
        auto reply = ReadAccepted<GetLangStringsResponse>(text);
        if (!reply) return;
        auto table = ToMap(reply->Result);
        if (!table) return;
        if (getLangStringsCallback) getLangStringsCallback(*table);
        if (!Files::WriteAtomic(DataFile(cacheFile), text)) Debug::LogWarning("Could not keep the string table");
      },
      {});
}

}  // namespace coinpath
