/*
 * Decides which links may reach the browser and in what form. browserAddress() tests a lowercased
 * copy of the link: web links pass through unchanged, while a store link goes through packageOf()
 * and storePageOf() to become a web page address.
 */
#include "platform/host/HostLinks.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

constexpr std::string_view kStoreLink = "market://details?id=";

// The lambda takes unsigned char because std::tolower is undefined for negative char values.
std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// substr stops at the end of a shorter string, which then simply compares unequal.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Letters, digits, dots and underscores: the shape of a package identifier.
bool packageShaped(std::string_view id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '_';
  });
}

bool noBlanks(std::string_view s) {
  return std::none_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) || std::iscntrl(c); });
}

}  // namespace

std::string HostLinks::storePageOf(const std::string& storePage, const std::string& packageId) {
  return storePage + packageId;
}

// Cuts the identifier at the first '&', so "id=a.b&x=1" gives "a.b"; without an '&' find returns
// npos and the whole rest is kept.
std::string HostLinks::packageOf(const std::string& link) {
  if (!startsWith(lower(link), kStoreLink)) return {};
  std::string id = link.substr(kStoreLink.size());
  id = id.substr(0, id.find('&'));
  return packageShaped(id) ? id : std::string();
}

std::optional<std::string> HostLinks::browserAddress(const std::string& link, const std::string& storePage,
                                                     std::string* why) {
  auto refuse = [&](const char* reason) -> std::optional<std::string> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (link.empty()) return refuse("empty link");
  if (!noBlanks(link)) return refuse("blanks or control characters in the link");
  // Only the tests use the lowercase copy; the address returned keeps its case, since paths can
  // depend on it.
  const std::string l = lower(link);
  if (startsWith(l, "http://") || startsWith(l, "https://")) {
    if (link.size() == link.find("://") + 3) return refuse("no host");
    return link;
  }
  if (startsWith(l, "market:")) {
    const std::string id = packageOf(link);
    if (id.empty()) return refuse("a store link without a package");
    if (storePage.empty()) return refuse("no web store page set");
    return storePageOf(storePage, id);
  }
  return refuse("only http, https and market links are opened");
}

}  // namespace engine
