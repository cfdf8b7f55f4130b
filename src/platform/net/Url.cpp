/*
 * Splits addresses with curl's URL parser, recognises loopback hosts and joins links to a base.
 * Scheme and host are lowercased while parsing, which lets callers compare them directly.
 */
#include "platform/net/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// curl allocates the text, so it is copied and then freed with curl_free. A missing part gives an
// empty string.
std::string part(CURLU* u, CURLUPart which) {
  char* text = nullptr;
  if (curl_url_get(u, which, &text, CURLU_URLDECODE) != CURLUE_OK || !text) return {};
  std::string out = text;
  curl_free(text);
  return out;
}

// A colon after a slash does not count: in "a/b:c" the slash before it fails the character test.
bool hasScheme(const std::string& link) {
  const auto colon = link.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  return std::all_of(link.begin(), link.begin() + static_cast<long>(colon), [](unsigned char c) {
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
  });
}
}  // namespace

UrlParts parseUrl(const std::string& url) {
  UrlParts out;
  CURLU* u = curl_url();
  if (!u) return out;
  // The flag also accepts schemes that curl itself cannot fetch.
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    out.scheme = lower(part(u, CURLUPART_SCHEME));
    out.host = lower(part(u, CURLUPART_HOST));
    out.path = part(u, CURLUPART_PATH);
    out.valid = !out.scheme.empty();
  }
  curl_url_cleanup(u);
  return out;
}

bool isLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "[::1]" || host == "::1") return true;
  // Dotted IPv4 in 127.0.0.0/8; curl has already normalised the form.
  if (!host.starts_with("127.")) return false;
  // Keeps out host names that merely begin with "127.".
  return std::all_of(host.begin(), host.end(), [](unsigned char c) { return std::isdigit(c) || c == '.'; });
}

std::string resolveUrl(const std::string& base, const std::string& link) {
  if (link.empty() || hasScheme(link)) return link;
  if (link.front() == '/') {
    // From the host's root.
    const auto scheme = base.find("://");
    if (scheme == std::string::npos) return link;
    // Skips the three characters of "://" so that its own slashes are not taken for the start of
    // the path.
    const auto slash = base.find('/', scheme + 3);
    return (slash == std::string::npos ? base : base.substr(0, slash)) + link;
  }
  // The base is treated as a folder: one ending in "/a/b" with link "c" gives "/a/b/c", keeping
  // "b".
  return (base.empty() || base.back() == '/' ? base : base + "/") + link;
}

}  // namespace engine
