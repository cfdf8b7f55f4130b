/*
 * Reads XML through pugixml and turns attribute text into numbers and lists. XmlDocument owns the
 * parsed tree, and XmlElement points into it to look up children and attributes. XmlReading builds
 * on these lookups: its typed reads go through required and mostly through parsed, which share one
 * stopped state, so a failure silences the reads after it. The free parsing functions report bad
 * input by an empty optional and log nothing, so they also work without a reading.
 */
#include "platform/net/Xml.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {

namespace {
pugi::xml_node node(pugi::xml_node_struct* n) { return pugi::xml_node(n); }
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}
}  // namespace

std::string XmlElement::name() const { return node_ ? node(node_).name() : ""; }

XmlElement XmlElement::child(std::string_view name) const {
  if (!node_) return {};
  // Text and comment nodes are passed over, and names are compared whole, so a dot is an ordinary
  // character.
  for (pugi::xml_node c = node(node_).first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && name == c.name()) return XmlElement(c.internal_object());
  return {};
}

bool XmlElement::hasAttribute(std::string_view name) const { return attribute(name).has_value(); }

// An attribute that is present but empty gives an empty string, which differs from nullopt for a
// missing one. With duplicates the first wins.
std::optional<std::string> XmlElement::attribute(std::string_view name) const {
  if (!node_) return std::nullopt;
  for (pugi::xml_attribute a = node(node_).first_attribute(); a; a = a.next_attribute())
    if (name == a.name()) return std::string(a.value());
  return std::nullopt;
}

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;

std::string XmlDocument::parse(std::string_view text) {
  // Pugixml copies the text, so the caller's buffer may go afterwards. Loading again discards the
  // old tree, and elements taken from it must no longer be used.
  const pugi::xml_parse_result result = doc_->load_buffer(text.data(), text.size());
  if (result) return {};
  return std::string(result.description()) + " at offset " + std::to_string(result.offset);
}

XmlElement XmlDocument::root(std::string_view name) const {
  pugi::xml_node e = doc_->document_element();
  if (!e || name != e.name()) return {};
  return XmlElement(e.internal_object());
}

void XmlReading::stop(const std::string& reason) {
  // Only the first reason is kept and logged, so failure() names the cause and not a consequence.
  if (stopped_) return;
  stopped_ = true;
  failure_ = reason;
  Log::error(what_ + ": " + reason + "; reading stopped");
}

XmlElement XmlReading::element(const XmlElement& parent, std::string_view name) {
  if (stopped_) return {};
  // An empty parent has no children, so it ends the reading just like a missing element.
  XmlElement e = parent.child(name);
  if (!e) stop("missing element " + std::string(name));
  return e;
}

std::optional<std::string> XmlReading::required(const XmlElement& e, std::string_view attribute) {
  // An empty element gives nullopt without stopping the reading. One from element() has already
  // stopped it, but one from child() or root() has not, so there only the false result of the read
  // shows it.
  if (stopped_ || !e) return std::nullopt;
  auto value = e.attribute(attribute);
  if (!value) stop("missing attribute " + e.name() + "/" + std::string(attribute));
  return value;
}

bool XmlReading::text(const XmlElement& e, std::string_view attribute, std::string& out) {
  auto v = required(e, attribute);
  if (!v) return false;
  out = std::move(*v);
  return true;
}

// Shared path of the number reads: fetch the text, convert it, and touch out only once the
// conversion has succeeded. parse may be any callable that takes the text and returns an optional.
template <class T, class Parse>
bool XmlReading::parsed(const XmlElement& e, std::string_view attribute, T& out, Parse parse, const char* kind) {
  auto v = required(e, attribute);
  if (!v) return false;
  auto n = parse(*v);
  if (!n) {
    stop(e.name() + "/" + std::string(attribute) + " is not " + kind + ": \"" + *v + "\"");
    return false;
  }
  out = std::move(*n);
  return true;
}

bool XmlReading::integer(const XmlElement& e, std::string_view attribute, int& out) {
  return parsed(e, attribute, out, parseInt, "a whole number");
}

bool XmlReading::decimal(const XmlElement& e, std::string_view attribute, float& out) {
  return parsed(e, attribute, out, parseDecimal, "a number");
}

bool XmlReading::intList(const XmlElement& e, std::string_view attribute, std::vector<int>& out) {
  return parsed(e, attribute, out, parseIntList, "a list of whole numbers");
}

bool XmlReading::intArray(const XmlElement& e, std::string_view attribute, int* out, std::size_t count) {
  // Goes through a temporary list so that a bad item leaves the whole array unchanged. With count
  // 3, "5_7" sets entries 0 and 1 and leaves entry 2; an empty value writes nothing and still
  // returns true.
  std::vector<int> items;
  if (!intList(e, attribute, items)) return false;
  for (std::size_t k = 0; k < items.size() && k < count; ++k) out[k] = items[k];
  return true;
}

std::optional<int> parseInt(std::string_view text) {
  text = trimmed(text);
  // from_chars accepts a leading minus but no plus, so the plus is taken off here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: " +12 " gives 12, while "12px", an empty text and a number too
  // large for int give nothing.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> parseDecimal(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0;
  // The fixed format leaves an exponent unread, so "1e3" fails the check on end. from_chars also
  // accepts "inf" and "nan", which isfinite turns away.
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<std::vector<int>> parseIntList(std::string_view text) {
  std::vector<int> out;
  if (trimmed(text).empty()) return out;
  std::size_t start = 0;
  while (true) {
    const std::size_t sep = text.find('_', start);
    // Each item runs up to the next "_" or the end of the text: "3_-4_5" gives 3, -4 and 5. An
    // empty item, as in "3__5" or "3_", fails the whole list.
    auto n = parseInt(text.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start));
    if (!n) return std::nullopt;
    out.push_back(*n);
    if (sep == std::string_view::npos) return out;
    start = sep + 1;
  }
}

std::pair<std::string, std::string> splitPair(std::string_view text) {
  const std::size_t sep = text.find('_');
  if (sep == std::string_view::npos) return {std::string(text), {}};
  // The second part ends at the next "_" and anything after that is dropped: "12_7_9" gives "12"
  // and "7".
  const std::size_t next = text.find('_', sep + 1);
  return {std::string(text.substr(0, sep)),
          std::string(text.substr(sep + 1, next == std::string_view::npos ? std::string_view::npos : next - sep - 1))};
}

}  // namespace engine
