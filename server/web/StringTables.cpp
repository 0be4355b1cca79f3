// Reading and importing the string tables.
#include "StringTables.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "RouteHelpers.h"

namespace coinpath::web {

namespace {

// Loads language tables from JSON files and puts them into the store. ReadStringTables picks the
// files by name and has ReadTable check each one; a refused file is reported and the others still
// load. ImportStringTables then replaces the stored languages one by one, and SeedStringTables
// does so a single time per database, guarded by a marker in the store.
constexpr const char* kPrefix = "Text_Localization_";
constexpr const char* kSeededKey = "strings_seeded";

// Codes without a fixed name get a capital first letter: "french" becomes "French". A first
// character outside a to z is left as it is.
std::string DisplayName(const std::string& code) {
  if (code == "arabic") return "العربية";
  if (code == "english") return "English";
  std::string name = code;
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 32);
  return name;
}

// Sets `why` only on failure. `out` may be partly filled by then, so the caller must drop it.
bool ReadTable(const std::filesystem::path& file, StoredLanguage& out, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Parsing without exceptions: a bad text gives a discarded value. A file that cannot be opened
  // reads as empty text and ends up here too.
  Json j = Json::parse(text.str(), nullptr, false);
  if (j.is_discarded()) {
    why = "not valid JSON";
    return false;
  }
  const Json* items = &j;
  if (j.is_object()) {
    if (!j.contains("Result")) {
      why = "an object without \"Result\"";
      return false;
    }
    // Points into j, so j has to stay alive until the items are read.
    items = &j["Result"];
  }
  JsonError error;
  if (!FromJson(*items, out.items, error, "Result")) {
    why = error.Describe();
    return false;
  }
  std::set<std::string> keys;
  for (const LocalizationItem& item : out.items)
    if (!keys.insert(item.key).second) {
      why = "the key '" + item.key + "' appears twice";
      return false;
    }
  return true;
}

}  // namespace

std::vector<StoredLanguage> ReadStringTables(const std::filesystem::path& folder, std::vector<std::string>* problems) {
  std::vector<StoredLanguage> out;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception; the error is reported below.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json" &&
        entry.path().stem().string().rfind(kPrefix, 0) == 0)
      files.push_back(entry.path());
  if (ec && problems) problems->push_back(folder.string() + ": " + ec.message());
  // Directory order is unspecified; sorting makes the results and the problems come in the same
  // order each time.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    StoredLanguage language;
    // "Text_Localization_arabic.json" gives the key "arabic".
    language.key = file.stem().string().substr(std::string(kPrefix).size());
    std::string why;
    if (!IsLanguageCode(language.key)) why = "'" + language.key + "' is not a language code";
    else if (ReadTable(file, language, why)) {
      language.language = DisplayName(language.key);
      out.push_back(std::move(language));
      continue;
    }
    if (problems) problems->push_back(file.filename().string() + ": " + why);
  }
  return out;
}

// Languages without an accepted file in the folder keep their stored table.
int ImportStringTables(Store& store, const std::filesystem::path& folder, std::vector<std::string>* problems) {
  auto tables = ReadStringTables(folder, problems);
  for (const StoredLanguage& language : tables) store.ReplaceLanguage(language);
  return static_cast<int>(tables.size());
}

void SeedStringTables(Store& store, const std::filesystem::path& folder) {
  if (!store.Meta(kSeededKey).empty()) return;
  std::vector<std::string> problems;
  int count = ImportStringTables(store, folder, &problems);
  for (const auto& p : problems) std::fprintf(stderr, "coinpath-web level=warning strings=\"%s\"\n", p.c_str());
  if (count == 0)
    std::fprintf(stderr, "coinpath-web level=warning no string tables in %s; the language tables start empty\n",
                 folder.string().c_str());
  // Written last, so an import that throws is tried again at the next start. It is also written
  // when no table was found, so an empty folder is not tried again.
  store.SetMeta(kSeededKey, std::to_string(NowMs()));
}

}  // namespace coinpath::web
