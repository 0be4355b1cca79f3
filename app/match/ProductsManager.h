// The match's product catalogue: prices and pictures from content, and which products some player
// of this match has bought (a single stock shared by all players).
#pragma once

#include <array>
#include <vector>

#include "match/ContentRecords.h"
#include "platform/Component.h"

namespace coinpath {

// The catalogue content: ten categories in category order, and what every seat starts with.
struct SeatStart {
  int32_t cash = 0;
  int32_t savings = 0;
  int32_t donations = 0;
  static constexpr auto Fields() {
    return std::tuple{Field("cash", &SeatStart::cash), Field("savings", &SeatStart::savings),
                      Field("donations", &SeatStart::donations)};
  }
};
struct Catalogue {
  std::vector<Product> products;
  SeatStart seatStart;
  static constexpr auto Fields() {
    return std::tuple{Field("products", &Catalogue::products), Field("seatStart", &Catalogue::seatStart)};
  }
  static const Catalogue& Get();  // content/data/catalogue.json
};

class ProductsManager : public Component {
 public:
  static ProductsManager* instance();

  const Product& GetCategoryProduct(ProductType type) const;
  std::array<int32_t, 4>& GetCategory(ProductType type);
  std::array<int32_t, 4>& GetCategory(int category);
  // `index` is the product number 1 to 4 that players store.
  void Purchased(int category, int index);
  void Sold(int category, int index);
  // `index` is the product index 0 to 3.
  int GetProductCost(int category, int index) const;
  const Sprite& GetProductSprite(int category, int index) const;
  const Sprite& GetProductSpriteNoBase(int category, int index) const;
  const std::vector<std::array<int32_t, 4>>& AllProducts() const { return allProducts; }
  void SetAllProducts(std::vector<std::array<int32_t, 4>> list);

  std::vector<Product> products;
  std::vector<std::array<int32_t, 4>> allProducts;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace coinpath
