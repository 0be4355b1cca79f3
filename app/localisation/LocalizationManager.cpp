// Localisation manager: built-in tables, service tables, look-ups and Arabic digits.
#include "localisation/LocalizationManager.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <string_view>

#include "localisation/LocalizedWidgets.h"
#include "platform/App.h"
#include "platform/Content.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Preferences.h"
#include "platform/Templates.h"
#include "protocol/JsonRecord.h"
#include "service/LangAPIs.h"

namespace coinpath {

namespace {
// Turns keys into display text in the current language and swaps whole string tables as languages
// change. Awake takes the stored language and loads a built-in table; Start then asks the service
// for its languages, and after that for strings, which replace the table. UseTable is where a
// whole table goes in: it sets table, version and ready flag before live texts and listeners are
// told. Look-ups search by lower-case key, and Arabic digits are substituted last, on the way out,
// so stored entries stay as loaded.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void LowerInPlace(std::string& s) {
  for (char& c : s) c = LowerAscii(c);
}

std::string Lower(std::string s) {
  LowerInPlace(s);
  return s;
}

bool HasUpper(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return LowerAscii(c) != c; });
}

// `lang` in lower case equals `lower` (given in lower case).
bool EqualsLowered(const std::string& lang, std::string_view lower) {
  return lang.size() == lower.size() &&
         std::equal(lang.begin(), lang.end(), lower.begin(), [](char a, char b) { return LowerAscii(a) == b; });
}

bool IsArabicName(const std::string& lang) { return EqualsLowered(lang, "arabic") || EqualsLowered(lang, "ar"); }

// Whether LocalizeNumberIn may change `text`: only digits ever change, and only in Arabic.
bool MayChangeDigits(const std::string& lang, const std::string& text) {
  // Lets look-ups skip the conversion: "Level 5" in English and a digitless text in Arabic both
  // give false.
  return IsArabicName(lang) && std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Arabic-Indic digits in every word (split at single spaces) that starts with a digit or a minus
// sign, when `lang` is Arabic; otherwise, or for a blank text, the text as it is.
std::string LocalizeNumberIn(const std::string& lang, const std::string& text) {
  if (!MayChangeDigits(lang, text)) return text;  // a blank text has no digits
  std::string out;
  // A converted digit grows from one byte to two, so twice the length is the most the result can
  // need.
  out.reserve(text.size() * 2);
  bool converting = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Decided at the start of a word and kept to its end: in "12 a3 -4" the 12 and the 4 change
    // while a3 stays. Only a space starts a new word, so a digit right after a line break follows
    // the word before it.
    if (i == 0 || text[i - 1] == ' ') converting = c == '-' || (c >= '0' && c <= '9');
    if (converting && c >= '0' && c <= '9') {
      // U+0660 + digit, in UTF-8: D9 A0..A9.
      out += static_cast<char>(0xD9);
      out += static_cast<char>(0xA0 + (c - '0'));
    } else {
      out += c;
    }
  }
  return out;
}

// The search resumes after the inserted text, so a replacement that contains the searched text,
// such as "a" by "aa", cannot loop. The searched text must not be empty.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size()) s.replace(pos, from.size(), to);
}

// Kept as a service of the app, not in the manager, so listeners can subscribe while no manager
// exists.
struct LanguageEvents {
  Event<> changed;
};

// Line breaks for the tables' "<br>" tags.
std::string WithLineBreaks(std::string value) {
  ReplaceAll(value, "<br>", "\n");
  return value;
}

// A built-in table as parsed from its file: its entries (line breaks made), or damaged.
struct BuiltInTable {
  bool damaged = false;
  StringTable entries;
};

BuiltInTable ParseBuiltIn(const std::string& text) {
  BuiltInTable table;
  // Parsing without exceptions turns malformed text into a value that is not an object, so the
  // next test catches it as damaged.
  Json j = Json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("Result") || !j["Result"].is_array()) {
    table.damaged = true;
    return table;
  }
  for (const Json& item : j["Result"]) {
    if (!item.is_object() || !item.contains("key") || !item["key"].is_string()) continue;
    const Json& v = item.contains("value") ? item["value"] : Json();
    // A missing or non-string value still makes an entry, with empty text, so the look-up finds it
    // and does not use the caller's default. If a key occurs twice, the later item wins.
    table.entries[item["key"].get<std::string>()] = v.is_string() ? WithLineBreaks(v.get<std::string>()) : std::string();
  }
  return table;
}

// A built-in table ({"Result": [{"key", "value"}, ...]}); null when there is none.
std::shared_ptr<const StringTable> ReadBuiltIn(const std::string& lang) {
  // Language codes come from the service: only plain names may become a file name.
  if (lang.empty() || !std::all_of(lang.begin(), lang.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; }))
    return nullptr;
  auto path = App::Current().ContentPath() / "strings" / ("Text_Localization_" + lang + ".json");
  auto text = Files::ReadAll(path);
  if (!text) return nullptr;
  static ParsedContent<BuiltInTable> tables;
  auto table = tables.Get(path, *text, ParseBuiltIn);
  // Damage is logged, while a missing file returns null silently; callers treat the two alike.
  if (table->damaged) {
    Debug::LogError("String table of " + lang + " is damaged");
    return nullptr;
  }
  // Points at the entries but shares ownership of the whole parsed table, which therefore lives as
  // long as anyone holds the entries.
  return std::shared_ptr<const StringTable>(table, &table->entries);
}
}  // namespace

LocalizationManager* LocalizationManager::instance() { return InstanceOf<LocalizationManager>(); }

Event<>& LocalizationManager::OnLanguageChange() { return App::Current().Service<LanguageEvents>().changed; }

// An empty preference means Arabic. The call also writes the language into a live manager, without
// loading any strings.
std::string LocalizationManager::GetLang() {
  std::string lang = PlayerPrefs::GetString("Lang", "");
  if (lang.empty()) lang = ARABIC;
  if (auto* m = instance()) m->currentLanguage = lang;
  return lang;
}

bool LocalizationManager::InterfaceIsArabic() {
  if (auto* m = instance()) return m->IsArabic();
  return IsArabicName(PlayerPrefs::GetString("Lang", "").empty() ? ARABIC : PlayerPrefs::GetString("Lang", ""));
}

bool LocalizationManager::IsArabic() const { return IsArabicName(currentLanguage); }

void LocalizationManager::SetLang(const std::string& lang) {
  currentLanguage = lang;
  PlayerPrefs::SetString("Lang", lang);
}

void LocalizationManager::Awake() {
  // A second manager destroys its own node. Its owner_ stays false, so its Start asks for nothing
  // and its OnDestroy does not clear the registered instance.
  if (instance() && instance() != this) {
    Destroy(node());
    return;
  }
  owner_ = true;
  App::Current().Set(this);
  DontDestroyOnLoad(node());
  currentLanguage = GetLang();
  LoadDefaultLang();
}

void LocalizationManager::Start() {
  if (!owner_) return;
  if (LangAPIs* api = LangAPIs::instance()) {
    // The answer may come after the manager is gone; the weak reference is tested before the
    // captured pointer is used.
    Weak<Component> self = this;
    api->GetLangs([self, this](std::vector<Lang> langs) {
      if (self) ReceiveLangs(std::move(langs));
    });
  }
}

void LocalizationManager::OnDestroy() {
  if (owner_) App::Current().Clear(this);
}

// Tries the current language, then Arabic, then an empty table, so table_ is not null afterwards
// and look-ups can dereference it. Falling back does not change currentLanguage.
void LocalizationManager::LoadDefaultLang() {
  auto table = ReadBuiltIn(currentLanguage);
  if (!table) table = ReadBuiltIn(ARABIC);
  UseTable(table ? std::move(table) : std::make_shared<const StringTable>());
}

// One counter serves the whole process, so no two tables share a version, even across managers.
// The first version given is 1.
uint64_t LocalizationManager::NewTableVersion() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

void LocalizationManager::UseTable(std::shared_ptr<const StringTable> table) {
  table_ = std::move(table);
  tableVersion_ = NewTableVersion();
  isReady = true;
  // Comes last because refilled texts and listeners may look up strings straight away and must
  // find the new table.
  Announce();
}

void LocalizationManager::Announce() {
  LocalizedText::RefillLiveTexts();
  OnLanguageChange().Invoke();
}

// Edits a copy and swaps it in, so other holders of the old table see no change. The version moves
// on, but nothing is announced, so this call alone does not refill texts on screen.
void LocalizationManager::SetEntry(const std::string& key, std::string value) {
  auto edited = std::make_shared<StringTable>(*table_);  // the table may be shared
  (*edited)[key] = WithLineBreaks(std::move(value));
  table_ = std::move(edited);
  tableVersion_ = NewTableVersion();
}

void LocalizationManager::ReceiveLangs(std::vector<Lang> langs) {
  supportedlangs = std::move(langs);
  // With an empty list the language and the strings already loaded stay in use, and no strings are
  // requested.
  if (supportedlangs.empty()) return;
  std::string current = Lower(currentLanguage);
  bool known = std::any_of(supportedlangs.begin(), supportedlangs.end(), [&](const Lang& l) { return Lower(l.key) == current; });
  // If the stored language is not on offer, the first one listed is adopted and saved: with "fr"
  // stored and "en", "ar" offered, it becomes "en".
  if (!known) SetLang(supportedlangs.front().key);
  RequestStrings(currentLanguage);
}

void LocalizationManager::RequestStrings(const std::string& lang) {
  LangAPIs* api = LangAPIs::instance();
  if (!api) return;
  Weak<Component> self = this;
  // The language is captured by value so that ReceiveStrings can compare what was asked for with
  // what is current when the answer comes.
  api->GetStrings(lang, [self, this, lang](std::map<std::string, std::string> table) {
    if (self) ReceiveStrings(lang, std::move(table));
  });
}

void LocalizationManager::ReceiveStrings(std::string lang, std::map<std::string, std::string> table) {
  // A late answer for a language the player has since left is not shown.
  if (Lower(lang) != Lower(currentLanguage)) return;
  // The received strings replace the table instead of being merged, so a key found only in the
  // built-in table is no longer found.
  auto received = std::make_shared<StringTable>();
  for (auto& [key, value] : table) received->emplace(key, WithLineBreaks(std::move(value)));
  UseTable(std::move(received));
}

void LocalizationManager::ChangeLanguage(const std::string& languageName) {
  std::string lang = Lower(languageName);
  bool known = std::any_of(supportedlangs.begin(), supportedlangs.end(), [&](const Lang& l) { return Lower(l.key) == lang; });
  if (!known) Debug::LogError("Language (" + lang + ") not recognized");
  // Set before the load, which chooses its file by it, and before the request, whose answer is
  // dropped if it names another language. Built-in strings show until the service answers.
  currentLanguage = lang;
  LoadDefaultLang();
  RequestStrings(lang);
  Announce();
  SetLang(lang);
}

// The result points into table_, so use it before UseTable or SetEntry swaps the table. A key with
// capitals also overwrites the shared buffer loweredKey_.
const StringTable::value_type* LocalizationManager::KeyedEntry(const std::string& key) {
  // Keys are written in lower case; only a key with capitals is lowered (in a kept buffer) first.
  const std::string* lookedUp = &key;
  if (HasUpper(key)) {
    loweredKey_.assign(key);
    LowerInPlace(loweredKey_);
    lookedUp = &loweredKey_;
  }
  auto it = table_->find(*lookedUp);
  return it != table_->end() ? &*it : nullptr;
}

// The second test expects keptKey in lower case: "Points" matches a kept "points", but "points"
// does not match a kept "Points".
bool LocalizationManager::IsKeptUnder(const std::string& key, const std::string& keptKey) {
  return key == keptKey || EqualsLowered(key, keptKey);  // most keys are written in lower case
}

const std::string* LocalizationManager::Entry(const std::string& key) {
  const StringTable::value_type* entry = KeyedEntry(key);
  return entry ? &entry->second : nullptr;
}

bool LocalizationManager::ShowsAsWritten(const std::string& text) const {
  return !MayChangeDigits(currentLanguage, text);
}

// An entry wins even when its text is empty; the default is for a missing key. Before a table is
// ready, an empty default gives way to the key, and digits are left alone.
std::string LocalizationManager::GetLocalizedTextValue(const std::string& keyIn, const std::string& defaultText) {
  if (keyIn.empty()) return "'Null'";
  if (!isReady) return defaultText.empty() ? keyIn : defaultText;
  const std::string* entry = Entry(keyIn);
  return LocalizeNumberIn(currentLanguage, entry ? *entry : defaultText);
}

// Tells whether the text on screen is already right, so the full look-up can be skipped; false
// only means that it has to be done. A missing key counts as right, because the shown text then
// stands in for the value.
bool LocalizationManager::Shows(const std::string& key, const std::string& shown) {
  if (key.empty() || !isReady) return false;  // left to the full look-up
  const std::string* entry = Entry(key);
  const std::string& value = entry ? *entry : shown;
  return value == shown && !MayChangeDigits(currentLanguage, value);
}

std::string LocalizationManager::GetLocalizedTextValueArgs(const std::string& keyIn, const std::vector<std::string>& args) {
  if (!isReady) return Lower(keyIn);
  const std::string* entry = Entry(keyIn);
  if (!entry) return "";
  std::string result = *entry;
  // Arguments go in by index, so text like "{1}" inside argument 0 is itself filled on the next
  // round.
  for (size_t i = 0; i < args.size(); ++i) ReplaceAll(result, "{" + std::to_string(i) + "}", args[i]);
  // Runs after the arguments are in, so their digits change too: "Pay {0}" with 50 shows an Arabic
  // 50. An argument glued to a word that starts with a letter keeps its digits.
  return LocalizeNumberIn(currentLanguage, result);
}

std::string LocalizeNumbers::LocalizeNumber(const std::string& text) {
  if (auto* m = LocalizationManager::instance()) return LocalizeNumberIn(m->currentLanguage, text);
  // Without a manager the stored language decides, or Arabic if none is stored.
  return LocalizeNumberIn(LocalizationManager::GetLang(), text);
}

std::string LocalizeNumbers::LocalizeNumber(int number) { return LocalizeNumber(std::to_string(number)); }

// The key doubles as the fallback, so an untranslated "points" shows as "points".
std::string Tr(const std::string& key) { return Tr(key, key); }

std::string Tr(const std::string& key, const std::string& fallback) {
  auto* m = LocalizationManager::instance();
  return m ? m->GetLocalizedTextValue(key, fallback) : fallback;
}

std::string SeatDisplayName(const std::string& name, int seat) {
  const std::string number = std::to_string(seat + 1);
  const bool blank = name.find_first_not_of(" \t\r\n") == std::string::npos;
  const std::string_view prefix = "Player ";
  // The length test rules out longer numbers: for seat 0, "Player 1" is the default, while "Player
  // 11" also starts and ends right but is one character too long. "Player 2" in seat 0 counts as a
  // chosen name and is kept.
  const bool isDefault = name.size() == prefix.size() + number.size() && name.starts_with(prefix) && name.ends_with(number);
  if (!blank && !isDefault) return name;
  std::string shown = Tr("player", "Player");
  shown += ' ';
  shown += LocalizeNumbers::LocalizeNumber(number);
  return shown;
}

}  // namespace coinpath
