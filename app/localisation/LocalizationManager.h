// The interface language and its string table. The built-in table of the language comes first
// (content/strings), then the web service's tables when a language client exists (cached, then
// fresh); each replaces the table and tells the listeners. The language is kept under "Lang".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "protocol/LangRecords.h"

namespace coinpath {

using StringTable = std::unordered_map<std::string, std::string>;

class LocalizationManager : public Component {
 public:
  static constexpr const char* ARABIC = "arabic";
  static LocalizationManager* instance();
  // Listeners told when the table or the language changes (one list per App). The live localised
  // texts are refilled just before, so a listener already reads them in the new language.
  static Event<>& OnLanguageChange();

  // The stored language (preference "Lang"), "arabic" when none; sets currentLanguage on the manager.
  static std::string GetLang();
  // Whether the interface speaks Arabic: the manager's language, or the stored one without a manager.
  static bool InterfaceIsArabic();

  void SetLang(const std::string& lang);
  void ChangeLanguage(const std::string& languageName);
  void LoadDefaultLang();
  std::string GetLocalizedTextValue(const std::string& key, const std::string& defaultText);
  std::string GetLocalizedTextValueArgs(const std::string& key, const std::vector<std::string>& args);
  // Whether GetLocalizedTextValue(key, shown) would give `shown` itself (false when unsure); a
  // look-up without building the text.
  bool Shows(const std::string& key, const std::string& shown);
  bool IsArabic() const;
  bool IsRTL() const { return currentLanguage == ARABIC; }

  // The current string table, its "<br>" tags already line breaks (looked up for every text a
  // window builds, hence hashed). A built-in table is shared by every App's manager until edited.
  const StringTable& Table() const { return *table_; }
  // Sets one entry of the current table, "<br>" tags made line breaks.
  void SetEntry(const std::string& key, std::string value);
  // The table's entry for `key` (any case), good until the table changes; null when missing.
  const std::string* Entry(const std::string& key);
  // The same, with the key it is kept under (the key in lower case).
  const StringTable::value_type* KeyedEntry(const std::string& key);
  // Whether `key` (any case) is looked up under `keptKey`, a key as the table keeps it.
  static bool IsKeptUnder(const std::string& key, const std::string& keptKey);
  // Names the current table: every change replaces the table and moves the version (to one no
  // manager has had), so an entry found under one version is still the entry while it stays.
  uint64_t TableVersion() const { return tableVersion_; }
  // Whether the language shows `text` as it is (only Arabic changes its digits).
  bool ShowsAsWritten(const std::string& text) const;

  bool isReady = false;
  std::string currentLanguage = ARABIC;
  std::vector<Lang> supportedlangs;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Makes `table` the current one and tells the live texts and the listeners.
  void UseTable(std::shared_ptr<const StringTable> table);
  void Announce();
  void ReceiveLangs(std::vector<Lang> langs);
  void ReceiveStrings(std::string lang, std::map<std::string, std::string> table);
  void RequestStrings(const std::string& lang);
  bool owner_ = false;
  static uint64_t NewTableVersion();
  std::shared_ptr<const StringTable> table_ = std::make_shared<const StringTable>();
  uint64_t tableVersion_ = NewTableVersion();
  std::string loweredKey_;  // reused for keys written with capitals
};

// Arabic-Indic digits for Arabic texts.
class LocalizeNumbers {
 public:
  static std::string LocalizeNumber(const std::string& text);
  static std::string LocalizeNumber(int number);
};

// The localised text of a key in the current language; `fallback` (the key itself in the first
// form) when there is no string table or the key is not in it.
std::string Tr(const std::string& key);
std::string Tr(const std::string& key, const std::string& fallback);

// The name seat `seat` (0 to 3) shows: its player's own name, or "Player" and the seat's number in
// the interface's language when the name is blank or still the English default a new save record
// gives the family seats ("Player 2" and so on).
std::string SeatDisplayName(const std::string& name, int seat);

}  // namespace coinpath
