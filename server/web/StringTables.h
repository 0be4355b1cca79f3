// The language tables' source: the game's built-in string files "Text_Localization_<lang>.json"
// (the language route's reply shape, or a plain array of {key, value} items). The service seeds
// its tables from them at its first start; `coinpath-web import-strings DIR` replaces them later.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Store.h"

namespace coinpath::web {

// Every well-formed table of the folder; each file that is refused is named in `problems` with
// the reason (not JSON, wrong shape, a key twice, a bad language code).
std::vector<StoredLanguage> ReadStringTables(const std::filesystem::path& folder, std::vector<std::string>* problems);

// Imports the tables into the store; returns how many languages were written.
int ImportStringTables(Store& store, const std::filesystem::path& folder, std::vector<std::string>* problems);

// Imports once, at the first start of a new database.
void SeedStringTables(Store& store, const std::filesystem::path& folder);

}  // namespace coinpath::web
