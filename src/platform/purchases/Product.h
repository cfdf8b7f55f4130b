#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the store sells, as the game and the store listing describe it.
enum class ProductType { Consumable, NonConsumable };

struct ProductDefinition {
  std::string id;               // the game's name for it
  std::string storeSpecificId;  // the listing's name; the same here, as on a single store
  ProductType type = ProductType::NonConsumable;
};

// The listing's price, in the player's currency.
struct ProductMetadata {
  double localizedPrice = 0.0;
  std::string localizedPriceString;  // e.g. "€1.99"
  std::string localizedTitle;
  std::string isoCurrencyCode;
};

// One product as the store knows it now. hasReceipt is true for a one-time product the
// player owns, and for any product bought but not yet reported complete by the game.
struct Product {
  ProductDefinition definition;
  ProductMetadata metadata;
  bool availableToPurchase = false;
  bool hasReceipt = false;
  long long transactionID = 0;  // the last purchase of it, 0 when none
};

// The products the game asked for that the listing has, in the game's order. Pointers into
// it stay valid for the service's life: the collection never grows after initialisation.
class ProductCollection {
 public:
  Product* withID(std::string_view id);
  const Product* withID(std::string_view id) const;
  const std::vector<Product>& all() const { return products_; }
  std::vector<Product>& all() { return products_; }
  // "[id, id, ...]", for log lines.
  std::string describe() const;

 private:
  std::vector<Product> products_;
};

// "price=1.99 EUR title=..." of a product's metadata, for log lines.
std::string describe(const ProductMetadata& metadata);

}  // namespace engine
