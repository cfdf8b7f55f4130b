#pragma once

#include <string>

namespace engine {

// Whether a network can be reached to fetch `hostUrl`: always for a local host (file: or
// loopback), else when some network interface other than loopback is up with an address.
// (Offline mode is the WebClient's: see WebClient::reachable.)
bool networkReachable(const std::string& hostUrl);

}  // namespace engine
