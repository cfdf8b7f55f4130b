#pragma once

#include <string>

namespace engine {

// The parts of a URL the request rules look at; scheme and host in lower case.
struct UrlParts {
  std::string scheme;
  std::string host;
  std::string path;  // for file: the local path
  bool valid = false;
};

UrlParts parseUrl(const std::string& url);
// 127.0.0.0/8, ::1 and localhost.
bool isLoopbackHost(const std::string& host);
// Resolves `link` against `base` when it has no scheme of its own ("ads2018/x.png" on
// "https://h/cfg/" is "https://h/cfg/ads2018/x.png"); absolute links are returned as they are.
std::string resolveUrl(const std::string& base, const std::string& link);

}  // namespace engine
