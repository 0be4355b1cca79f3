// Enumeration names.
#include "match/Enums.h"

#include <array>

namespace coinpath {

namespace {
// Turns enum codes into names and back through one table per enum, in which a name's position is
// its code. ToString goes through Name, the FromString functions through Parse, and JsonRead
// through ReadNamedEnum, which takes either a name or a number, while JsonWrite emits the number.
// The tables must keep the order of the enums in the header: a name out of place would change both
// what is logged and what is parsed.
template <size_t N>
std::string_view Name(const std::array<std::string_view, N>& names, int32_t code) {
  // The sign is tested before the cast to size_t, which would turn -1 into a huge index. A gender
  // code of 3 falls past the three names and gives "Unknown".
  return code >= 0 && static_cast<size_t>(code) < N ? names[static_cast<size_t>(code)] : std::string_view("Unknown");
}
// Compares exact, case-sensitive text and returns the index of the match as the enum, so "Books"
// gives 4 and "books" gives nothing.
template <class E, size_t N>
std::optional<E> Parse(const std::array<std::string_view, N>& names, std::string_view text) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == text) return static_cast<E>(i);
  return std::nullopt;
}

// A table's size is also the limit for accepted codes. A name added without raising it does not
// compile; a size raised without a name leaves an empty entry that Parse would match to empty
// text.
constexpr std::array<std::string_view, 10> kCellNames{"None", "Buy", "Cell150", "Cell200", "Charity", "Challenge", "Chance", "BillsProfits", "Bridge", "Finish"};
constexpr std::array<std::string_view, 11> kProductNames{"None", "House", "Electronics", "VideoGames", "Books", "Toys", "Mobile", "Sports", "Sweets", "Car", "Business"};
constexpr std::array<std::string_view, 7> kChanceNames{"FixedValue", "BusinessProfit", "BuyGift", "CharityDiscount", "DiscountPercentage", "DoubleCharity", "ThreeNeeds"};
constexpr std::array<std::string_view, 3> kPlayModeNames{"Training", "Family", "Online"};
constexpr std::array<std::string_view, 4> kAccountNames{"Wallet", "Saving", "Null", "Mix"};
constexpr std::array<std::string_view, 5> kConfidenceNames{"No", "NotSure", "SoFar", "Yes", "Sure"};
constexpr std::array<std::string_view, 3> kGenderNames{"Male", "Female", "NotDefined"};
// Follows the SFXType codes, not the field order of AudioCollection: ClickExtra is 5 here but the
// third clip there.
constexpr std::array<std::string_view, 15> kSfxNames{"Click", "ClickBack", "Show", "Buy", "Coins", "ClickExtra", "ChangePart", "SpinWheel", "GoodJingle", "BadJingle", "AttentionJingle", "ByeJingle", "BadgeJingle", "Stop", "SnapShot"};
constexpr std::array<std::string_view, 5> kVoiceNames{"MyTurn", "Happy", "Angry", "Sad", "Oops"};
}  // namespace

std::string_view ToString(CellType v) { return Name(kCellNames, static_cast<int32_t>(v)); }
std::string_view ToString(ProductType v) { return Name(kProductNames, static_cast<int32_t>(v)); }
std::string_view ToString(ChanceType v) { return Name(kChanceNames, static_cast<int32_t>(v)); }
std::string_view ToString(PlayMode v) { return Name(kPlayModeNames, static_cast<int32_t>(v)); }
std::string_view ToString(AccountType v) { return Name(kAccountNames, static_cast<int32_t>(v)); }
std::string_view ToString(ConfidenceLevel v) { return Name(kConfidenceNames, static_cast<int32_t>(v)); }
std::string_view ToString(Gender v) { return Name(kGenderNames, static_cast<int32_t>(v)); }
std::string_view ToString(SFXType v) { return Name(kSfxNames, static_cast<int32_t>(v)); }
std::string_view ToString(VoiceType v) { return Name(kVoiceNames, static_cast<int32_t>(v)); }

std::optional<ProductType> ProductTypeFromString(std::string_view n) { return Parse<ProductType>(kProductNames, n); }
std::optional<CellType> CellTypeFromString(std::string_view n) { return Parse<CellType>(kCellNames, n); }
std::optional<ChanceType> ChanceTypeFromString(std::string_view n) { return Parse<ChanceType>(kChanceNames, n); }

namespace {
// On failure v keeps its old value and e receives the path with the reason, so a caller's default
// survives a bad record.
template <class E, size_t N>
bool ReadNamedEnum(const Json& j, E& v, JsonError& e, const std::string& path, const std::array<std::string_view, N>& names) {
  if (j.is_string()) {
    auto parsed = Parse<E>(names, j.get<std::string>());
    if (!parsed) {
      e = {path, "unknown name '" + j.get<std::string>() + "'"};
      return false;
    }
    v = *parsed;
    return true;
  }
  int32_t code = 0;
  if (!FromJson(j, code, e, path)) return false;
  // For products N is 11, so 10 (Business) passes and 11 is refused. Without this test the cast
  // would produce a value that has no name.
  if (code < 0 || static_cast<size_t>(code) >= N) {
    e = {path, "code " + std::to_string(code) + " out of range"};
    return false;
  }
  v = static_cast<E>(code);
  return true;
}
}  // namespace

Json JsonWrite(const ProductType& v) { return Json(static_cast<int32_t>(v)); }
bool JsonRead(const Json& j, ProductType& v, JsonError& e, const std::string& p) { return ReadNamedEnum(j, v, e, p, kProductNames); }
Json JsonWrite(const ChanceType& v) { return Json(static_cast<int32_t>(v)); }
bool JsonRead(const Json& j, ChanceType& v, JsonError& e, const std::string& p) { return ReadNamedEnum(j, v, e, p, kChanceNames); }
Json JsonWrite(const CellType& v) { return Json(static_cast<int32_t>(v)); }
bool JsonRead(const Json& j, CellType& v, JsonError& e, const std::string& p) { return ReadNamedEnum(j, v, e, p, kCellNames); }

}  // namespace coinpath
