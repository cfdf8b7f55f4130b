#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace engine {

// A view of one element of an XmlDocument; empty when the element does not exist. It stays
// valid while its document lives.
class XmlElement {
 public:
  XmlElement() = default;
  explicit operator bool() const { return node_ != nullptr; }
  std::string name() const;
  // The first child of that name (names may hold dots); empty when there is none.
  XmlElement child(std::string_view name) const;
  bool hasAttribute(std::string_view name) const;
  std::optional<std::string> attribute(std::string_view name) const;

 private:
  friend class XmlDocument;
  explicit XmlElement(pugi::xml_node_struct* node) : node_(node) {}
  pugi::xml_node_struct* node_ = nullptr;
};

// A parsed XML text (pugixml underneath).
class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // Empty on success, else the parser's failure text with its offset.
  std::string parse(std::string_view text);
  // The document element when it has that name; empty otherwise.
  XmlElement root(std::string_view name) const;

 private:
  std::unique_ptr<pugi::xml_document> doc_;
};

// Reads required values one after another. The first missing element or attribute, or value
// that does not parse, is logged as an error line and stops the reading: every later read
// does nothing and leaves its target as it was, so the values read before it stay in force.
class XmlReading {
 public:
  explicit XmlReading(std::string what) : what_(std::move(what)) {}

  bool stopped() const { return stopped_; }
  const std::string& failure() const { return failure_; }

  XmlElement element(const XmlElement& parent, std::string_view name);
  bool text(const XmlElement& e, std::string_view attribute, std::string& out);
  bool integer(const XmlElement& e, std::string_view attribute, int& out);
  bool decimal(const XmlElement& e, std::string_view attribute, float& out);
  // Decimal integers joined by "_"; an empty value is an empty list. The list is replaced
  // only when every item parses.
  bool intList(const XmlElement& e, std::string_view attribute, std::vector<int>& out);
  // The same into a fixed array: item k goes to entry k, entries without an item keep their
  // value, items past the end are ignored.
  bool intArray(const XmlElement& e, std::string_view attribute, int* out, std::size_t count);
  // Stops the reading with a reason of the caller's.
  void stop(const std::string& reason);

 private:
  std::optional<std::string> required(const XmlElement& e, std::string_view attribute);
  template <class T, class Parse>
  bool parsed(const XmlElement& e, std::string_view attribute, T& out, Parse parse, const char* kind);

  std::string what_;
  bool stopped_ = false;
  std::string failure_;
};

// Number forms of the configuration files (no locale: "." is the decimal point).
std::optional<int> parseInt(std::string_view text);
std::optional<float> parseDecimal(std::string_view text);
std::optional<std::vector<int>> parseIntList(std::string_view text);
// Splits on the first "_": "a_b" gives a and b; without one, the second part is empty.
std::pair<std::string, std::string> splitPair(std::string_view text);

}  // namespace engine
