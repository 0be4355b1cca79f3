// Product catalogue. A newer catalogue replaces an older one (the older one is destroyed).
#include "match/ProductsManager.h"

#include "platform/App.h"
#include "platform/Content.h"
#include "platform/Node.h"

namespace coinpath {

// Keeps the stock shared by the match. Awake copies the products from the catalogue content and
// lays out one row of four flags per category, all 0. Purchased and Sold write those flags,
// SetAllProducts replaces them together, and the price and picture getters read the copied
// products.
const Catalogue& Catalogue::Get() {
  const auto& c = LoadContent<Catalogue>("catalogue.json");
  // A wrong count is logged, not refused; Awake then cuts or pads its own copy.
  if (c.products.size() != kCategoryCount)
    Debug::LogError("catalogue.json must list " + std::to_string(kCategoryCount) + " categories, it lists " +
                    std::to_string(c.products.size()));
  return c;
}

ProductsManager* ProductsManager::instance() { return InstanceOf<ProductsManager>(); }

void ProductsManager::Awake() {
  // Comparing with this keeps an instance that is already registered from destroying itself.
  if (auto* old = instance(); old && old != this) Destroy(old);
  App::Current().Set(this);
  products = Catalogue::Get().products;
  products.resize(kCategoryCount);  // a short catalogue still answers every category
  allProducts.assign(kCategoryCount, {0, 0, 0, 0});
}

void ProductsManager::OnDestroy() { App::Current().Clear(this); }

const Product& ProductsManager::GetCategoryProduct(ProductType type) const {
  return products[static_cast<size_t>(CategoryIndex(type))];
}
std::array<int32_t, 4>& ProductsManager::GetCategory(ProductType type) { return GetCategory(CategoryIndex(type)); }
std::array<int32_t, 4>& ProductsManager::GetCategory(int category) { return allProducts[static_cast<size_t>(category)]; }
// Takes the product number 1 to 4, while the price and sprite getters take 0 to 3: product 3 sets
// element 2, and its price is at index 2.
void ProductsManager::Purchased(int category, int index) { GetCategory(category)[static_cast<size_t>(index - 1)] = 1; }
void ProductsManager::Sold(int category, int index) { GetCategory(category)[static_cast<size_t>(index - 1)] = 0; }
int ProductsManager::GetProductCost(int category, int index) const {
  return products[static_cast<size_t>(category)].prices[static_cast<size_t>(index)];
}
const Sprite& ProductsManager::GetProductSprite(int category, int index) const {
  return products[static_cast<size_t>(category)].sprites[static_cast<size_t>(index)];
}
const Sprite& ProductsManager::GetProductSpriteNoBase(int category, int index) const {
  return products[static_cast<size_t>(category)].spritesNoBase[static_cast<size_t>(index)];
}
// A list of another length is cut or padded with zero rows, so allProducts keeps one row per
// category for GetCategory.
void ProductsManager::SetAllProducts(std::vector<std::array<int32_t, 4>> list) {
  list.resize(kCategoryCount, {0, 0, 0, 0});
  allProducts = std::move(list);
}

}  // namespace coinpath
