/*
 * Looks products up by id with a linear search, giving null when none matches, and formats
 * products and prices as log text.
 */
#include "platform/purchases/Product.h"

#include <cstdio>

namespace engine {

Product* ProductCollection::withID(std::string_view id) {
  for (Product& p : products_)
    if (p.definition.id == id) return &p;
  return nullptr;
}

const Product* ProductCollection::withID(std::string_view id) const {
  for (const Product& p : products_)
    if (p.definition.id == id) return &p;
  return nullptr;
}

std::string ProductCollection::describe() const {
  std::string out = "[";
  // The separator goes before every item but the first, so an empty collection gives "[]".
  for (std::size_t i = 0; i < products_.size(); ++i) out += (i ? ", " : "") + products_[i].definition.id;
  return out + "]";
}

std::string describe(const ProductMetadata& metadata) {
  char price[32];
  // Bounded by the buffer: a longer number is cut to 31 characters.
  std::snprintf(price, sizeof price, "%.2f", metadata.localizedPrice);
  return std::string("{title=") + metadata.localizedTitle + " price=" + price + " " +
         metadata.isoCurrencyCode + " text=" + metadata.localizedPriceString + "}";
}

}  // namespace engine
