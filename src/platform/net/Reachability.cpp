/*
 * Answers from the address alone for local hosts, else from the state of the machine's network
 * interfaces; no connection is attempted.
 */
#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/net/Url.h"

namespace engine {

namespace {
bool interfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
    // An entry may have no address, so the pointer is tested before its family is read.
    if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
    const int family = i->ifa_addr->sa_family;
    up = family == AF_INET || family == AF_INET6;
  }
  freeifaddrs(list);
  return up;
}
}  // namespace

bool networkReachable(const std::string& hostUrl) {
  const UrlParts parts = parseUrl(hostUrl);
  if (parts.scheme == "file" || isLoopbackHost(parts.host)) return true;
  return interfaceUp();
}

}  // namespace engine
