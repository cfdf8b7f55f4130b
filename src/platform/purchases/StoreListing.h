#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/purchases/Product.h"

namespace engine {

// The published store listing: every product on sale, whether it is consumable, and its
// price in the player's currency. Read from a data file:
//   <listing currency="EUR">
//     <product id="..." type="consumable|one-time" price="1.99" text="€1.99" title="..."
//              available="true"/>
//   </listing>
// `available` is optional (true). A product the game asks for that is not listed is unknown.
struct StoreListing {
  struct Entry {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool available = true;
  };
  std::vector<Entry> entries;

  const Entry* find(std::string_view id) const;

  // The listing in `file`, or nothing with `error` saying why (unreadable, malformed, a
  // product without an id, an unknown type or a price that is not a number).
  static std::optional<StoreListing> load(const std::filesystem::path& file, std::string& error);
  static std::optional<StoreListing> parse(std::string_view xml, std::string& error);
};

}  // namespace engine
