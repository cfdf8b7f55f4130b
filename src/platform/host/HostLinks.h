#pragma once

#include <optional>
#include <string>

namespace engine {

// Which links the desktop hands to its browser. Links come from a remote configuration, so
// only web pages go out: http and https as they are, and a store link
// ("market://details?id=<package>") as the web store's page of that package. Anything else
// (javascript:, file:, an unknown scheme, a store link without a package) is refused.
struct HostLinks {
  // The web store page of a package: `storePage` followed by the package identifier.
  static std::string storePageOf(const std::string& storePage, const std::string& packageId);
  // The address to open for `link`, or nothing with `why` set.
  static std::optional<std::string> browserAddress(const std::string& link, const std::string& storePage,
                                                   std::string* why = nullptr);
  // The package of a store link, or "".
  static std::string packageOf(const std::string& link);
};

}  // namespace engine
