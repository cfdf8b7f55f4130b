/*
 * Turns the XML listing into entries that can be looked up by product id. load() reads the file
 * and hands its text to parse(), which checks each product. One bad product refuses the whole
 * listing, so a caller gets either every entry or an error.
 */
#include "platform/purchases/StoreListing.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

// The first entry wins if an id is listed twice. The pointer leads into entries and is valid only
// while that vector is unchanged.
const StoreListing::Entry* StoreListing::find(std::string_view id) const {
  for (const Entry& e : entries)
    if (e.definition.id == id) return &e;
  return nullptr;
}

// Binary mode passes the bytes on unaltered. An empty file can be opened, but parse() then refuses
// it.
std::optional<StoreListing> StoreListing::load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), error);
}

std::optional<StoreListing> StoreListing::parse(std::string_view xml, std::string& error) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    error = std::string("malformed listing: ") + parsed.description();
    return std::nullopt;
  }
  const pugi::xml_node root = doc.child("listing");
  if (!root) {
    error = "no <listing> element";
    return std::nullopt;
  }
  StoreListing listing;
  const std::string currency = root.attribute("currency").as_string();
  for (const pugi::xml_node node : root.children("product")) {
    Entry e;
    e.definition.id = node.attribute("id").as_string();
    e.definition.storeSpecificId = e.definition.id;
    // A missing attribute reads as empty text, so this catches both a missing and an empty id.
    if (e.definition.id.empty()) {
      error = "a product without an id";
      return std::nullopt;
    }
    const std::string type = node.attribute("type").as_string();
    if (type == "consumable") {
      e.definition.type = ProductType::Consumable;
    } else if (type == "one-time") {
      e.definition.type = ProductType::NonConsumable;
    } else {
      error = "product " + e.definition.id + " has no known type";
      return std::nullopt;
    }
    const char* price = node.attribute("price").as_string();
    char* end = nullptr;
    e.metadata.localizedPrice = std::strtod(price, &end);
    // The whole text must be a number: "1.99" is accepted, "1.99 EUR" stops at the space and is
    // refused, and a missing price leaves end at the start. Zero is allowed.
    if (end == price || *end != '\0' || e.metadata.localizedPrice < 0.0) {
      error = "product " + e.definition.id + " has no price";
      return std::nullopt;
    }
    e.metadata.localizedPriceString = node.attribute("text").as_string();
    // Falls back to the id only when the title attribute is missing.
    e.metadata.localizedTitle = node.attribute("title").as_string(e.definition.id.c_str());
    e.metadata.isoCurrencyCode = currency;
    e.available = node.attribute("available").as_bool(true);
    listing.entries.push_back(std::move(e));
  }
  return listing;
}

}  // namespace engine
