// Authored content records: products, chance cards, charities, mentor advice, plan slots, bot
// profiles, sound sets and badges. Designers fill them in content/data; the game only reads them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "match/Enums.h"
#include "platform/Image.h"

namespace coinpath {

// One product category: four products in product-index order.
struct Product {
  std::array<Sprite, 4> sprites;        // picture with its base
  std::array<Sprite, 4> spritesNoBase;  // the same without the base (purchase plan)
  std::array<int32_t, 4> prices{};
  std::array<int32_t, 4> profits{};
  std::array<int32_t, 4> bills{};
  static constexpr auto Fields() {
    return std::tuple{Field("sprites", &Product::sprites), Field("spritesNoBase", &Product::spritesNoBase),
                      Field("prices", &Product::prices), Field("profits", &Product::profits),
                      Field("bills", &Product::bills)};
  }
};

struct ChanceCard {
  int32_t cardID = 0;
  ProductType needProduct = ProductType::None;
  ChanceType chanceType = ChanceType::FixedValue;
  int32_t frequency = 1;
  std::string text;
  bool isMultipleChoice = false;
  Sprite sprite;
  std::vector<Sprite> multipleSprites;
  int32_t value = 0;
  std::vector<int32_t> multipleValues;
  bool isDiscount = false;
  DiscountType discountType = DiscountType::Percentage;
  static constexpr auto Fields() {
    return std::tuple{Field("cardID", &ChanceCard::cardID), Field("needProduct", &ChanceCard::needProduct),
                      Field("chanceType", &ChanceCard::chanceType), Field("frequency", &ChanceCard::frequency),
                      Field("text", &ChanceCard::text), Field("isMultipleChoice", &ChanceCard::isMultipleChoice),
                      Field("sprite", &ChanceCard::sprite), Field("multipleSprites", &ChanceCard::multipleSprites),
                      Field("value", &ChanceCard::value), Field("multipleValues", &ChanceCard::multipleValues),
                      Field("isDiscount", &ChanceCard::isDiscount), Field("discountType", &ChanceCard::discountType)};
  }
};

struct AllChances {
  std::vector<ChanceCard> chanceCards;
  static constexpr auto Fields() { return std::tuple{Field("chanceCards", &AllChances::chanceCards)}; }
};

// One donation amount tier: three causes, each with a picture and a text key.
struct Charity {
  std::array<Sprite, 3> sprites;
  std::array<std::string, 3> localizedTexts;
  static constexpr auto Fields() {
    return std::tuple{Field("sprites", &Charity::sprites), Field("localizedTexts", &Charity::localizedTexts)};
  }
};

struct Advice {
  std::string questionKey;
  std::vector<Sprite> sprites;
  std::vector<int32_t> prices;
  std::vector<std::string> choicesNamesKeys;
  int32_t correctChoice = 0;
  static constexpr auto Fields() {
    return std::tuple{Field("questionKey", &Advice::questionKey), Field("sprites", &Advice::sprites),
                      Field("prices", &Advice::prices), Field("choicesNamesKeys", &Advice::choicesNamesKeys),
                      Field("correctChoice", &Advice::correctChoice)};
  }
};

struct AdviceData {
  bool init = false;
  int32_t price = 0;
  Sprite sprite;
};

// One slot of a purchase plan; an empty itemName marks an empty slot.
struct PlanItemData {
  int32_t itemPrice = 0;
  int32_t itemIndex = 0;
  std::string itemType;
  std::string itemName;
  int32_t itemCategoryIndex = 0;
  bool IsEmpty() const { return itemName.empty(); }
};

struct BotProfile {
  std::string botName;
  Gender gender = Gender::Male;
};

// One character voice: a clip name per VoiceType, in that order.
struct Voices {
  std::string myTurn, happy, angry, sad, oops;
  static constexpr auto Fields() {
    return std::tuple{Field("myTurn", &Voices::myTurn), Field("happy", &Voices::happy), Field("angry", &Voices::angry),
                      Field("sad", &Voices::sad), Field("oops", &Voices::oops)};
  }
};

// The sound-effect set: each SFXType plays the clip of the same name.
struct AudioCollection {
  std::string click, clickBack, clickExtra, snapShot, show, buy, coins, changePart, spinWheel, stop, goodJingle,
      badJingle, attentionJingle, byeJingle, badgeJingle;
  static constexpr auto Fields() {
    return std::tuple{Field("click", &AudioCollection::click), Field("clickBack", &AudioCollection::clickBack),
                      Field("clickExtra", &AudioCollection::clickExtra), Field("snapShot", &AudioCollection::snapShot),
                      Field("show", &AudioCollection::show), Field("buy", &AudioCollection::buy),
                      Field("coins", &AudioCollection::coins), Field("changePart", &AudioCollection::changePart),
                      Field("spinWheel", &AudioCollection::spinWheel), Field("stop", &AudioCollection::stop),
                      Field("goodJingle", &AudioCollection::goodJingle), Field("badJingle", &AudioCollection::badJingle),
                      Field("attentionJingle", &AudioCollection::attentionJingle),
                      Field("byeJingle", &AudioCollection::byeJingle), Field("badgeJingle", &AudioCollection::badgeJingle)};
  }
};

// The five badges, by badge number.
struct Badges {
  std::vector<Sprite> sprites;
  std::vector<std::string> namesKeys;
  static constexpr auto Fields() { return std::tuple{Field("sprites", &Badges::sprites), Field("namesKeys", &Badges::namesKeys)}; }
};

}  // namespace coinpath
