// The game's enumerations. Their codes are array indexes, travel to other devices and go into logs,
// so they never change; several names are written out as text (ToString).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/JsonRecord.h"

namespace coinpath {

enum class CellType : int32_t { None = 0, Buy = 1, Cell150 = 2, Cell200 = 3, Charity = 4, Challenge = 5, Chance = 6, BillsProfits = 7, Bridge = 8, Finish = 9 };
enum class ProductType : int32_t { None = 0, House = 1, Electronics = 2, VideoGames = 3, Books = 4, Toys = 5, Mobile = 6, Sports = 7, Sweets = 8, Car = 9, Business = 10 };
enum class ChanceType : int32_t { FixedValue = 0, BusinessProfit = 1, BuyGift = 2, CharityDiscount = 3, DiscountPercentage = 4, DoubleCharity = 5, ThreeNeeds = 6 };
enum class DiscountType : int32_t { Percentage = 0, Deduct = 1 };
enum class ConfidenceLevel : int32_t { No = 0, NotSure = 1, SoFar = 2, Yes = 3, Sure = 4 };
enum class Gender : int32_t { Male = 0, Female = 1, NotDefined = 2 };
enum class PlayMode : int32_t { Training = 0, Family = 1, Online = 2 };
enum class AccountType : int32_t { Wallet = 0, Saving = 1, Null = 2, Mix = 3 };
enum class SFXType : int32_t { Click = 0, ClickBack = 1, Show = 2, Buy = 3, Coins = 4, ClickExtra = 5, ChangePart = 6, SpinWheel = 7, GoodJingle = 8, BadJingle = 9, AttentionJingle = 10, ByeJingle = 11, BadgeJingle = 12, Stop = 13, SnapShot = 14 };
enum class MusicType : int32_t { MenuMusic = 0, GameMusic = 1 };
enum class LocalizationType : int32_t { Language = 0, ZEMO = 1, GCC = 2 };
enum class ScoreShowing : int32_t { None = 0, Automatic = 1, BadgeComparison = 2 };
enum class CharacterPart : int32_t { Body = 0, Eyes = 1, Mouth = 2, Colour = 3 };
enum class VoiceType : int32_t { MyTurn = 0, Happy = 1, Angry = 2, Sad = 3, Oops = 4 };
enum class BadgeChangeState : int32_t { FirstWin = 0, Steal = 1, Lost = 2 };
enum class UiTweenType : int32_t { SlideDown = 0, SlideUp = 1, SlideLeft = 2, SlideRight = 3, Popup = 4 };
enum class UiElementTweenType : int32_t { Shake = 0, SizeUp = 1, Rotate = 2, Popup = 3, Hover = 4, Fly = 5 };
enum class RepeatType : int32_t { Once = 0, LoopLimited = 1, Loop = 2 };
enum class SpriteTweenType : int32_t { Hover = 0, Rise = 1 };

// Names as they are written into logs, requests and analytics events.
std::string_view ToString(CellType v);
std::string_view ToString(ProductType v);
std::string_view ToString(ChanceType v);
std::string_view ToString(PlayMode v);
std::string_view ToString(AccountType v);
std::string_view ToString(ConfidenceLevel v);
std::string_view ToString(Gender v);
std::string_view ToString(SFXType v);
std::string_view ToString(VoiceType v);

std::optional<ProductType> ProductTypeFromString(std::string_view name);
std::optional<CellType> CellTypeFromString(std::string_view name);
std::optional<ChanceType> ChanceTypeFromString(std::string_view name);

// Product indexing: category index c = ProductType - 1 (0 House … 9 Business); product index p
// 0..3 within a category; product number p + 1 (0 = nothing owned).
// Content and wire records write these as their codes; content files may also name them.
Json JsonWrite(const ProductType& v);
bool JsonRead(const Json& j, ProductType& v, JsonError& e, const std::string& path);
Json JsonWrite(const ChanceType& v);
bool JsonRead(const Json& j, ChanceType& v, JsonError& e, const std::string& path);
Json JsonWrite(const CellType& v);
bool JsonRead(const Json& j, CellType& v, JsonError& e, const std::string& path);

constexpr int kCategoryCount = 10;
constexpr int kProductsPerCategory = 4;
constexpr int CategoryIndex(ProductType t) { return static_cast<int>(t) - 1; }
constexpr ProductType CategoryType(int category) { return static_cast<ProductType>(category + 1); }

}  // namespace coinpath
