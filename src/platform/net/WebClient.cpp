/*
 * Answers web and file requests without threads: get hands out a shared reply straight away and
 * poll fills it in later. get asks refusal first, then queues either a file entry or a curl
 * transfer. poll empties the file queue, lets curl do what work is ready and passes each ended
 * transfer to finish, which settles the status, the error text and done. Refused requests go
 * through the file queue too, so no reply is done when get returns. Nothing moves on unless poll
 * keeps being called.
 */
#include "platform/net/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/core/DataPath.h"
#include "platform/net/Reachability.h"
#include "platform/net/Url.h"

namespace engine {

namespace {

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~CurlGlobal() { curl_global_cleanup(); }
};

// The function-local static makes curl's global set-up run once, however many clients are built,
// and its clean-up run at program exit.
void initCurl() { static CurlGlobal global; }

// The floor of 1 ms matters because curl reads a time-out of 0 as "use the default" or "no limit".
// 5.0 gives 5000, and 0 or a negative value gives 1.
long milliseconds(double seconds) { return static_cast<long>(std::max(1.0, seconds * 1000.0)); }

std::string bytesText(std::size_t n) { return std::to_string(n) + " bytes"; }

}  // namespace

// Curl keeps raw pointers to this object (write target, error buffer, private pointer), so it must
// not move while its handle is in use. Holding it by unique_ptr lets transfers_ grow or shrink
// without changing its address.
struct WebClient::Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<WebReply> reply;
  std::size_t cap = 0;
  bool overCap = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }

  static std::size_t write(char* data, std::size_t size, std::size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    const std::size_t n = size * count;
    // Checked before appending, so the body never exceeds the cap; an answer of exactly cap bytes
    // still passes. The flag lets finish tell this case from other write errors.
    if (t.reply->body.size() + n > t.cap) {
      t.overCap = true;
      return 0;  // curl ends the transfer with a write error
    }
    t.reply->body.append(data, n);
    return n;
  }
};

WebClient::WebClient() {
  initCurl();
  multi_ = curl_multi_init();
  setFileRoots(dataRoots());
}

WebClient::~WebClient() {
  // Each easy handle leaves the multi handle before its Transfer cleans it up, and the multi
  // handle goes last. Replies still pending keep done == false for whoever holds them.
  for (auto& t : transfers_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
  transfers_.clear();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

WebClient& WebClient::of(World& world) {
  if (auto* existing = world.subsystem<WebClient>()) return *existing;
  return world.addSubsystem<WebClient>();
}

void WebClient::setFileRoots(std::vector<std::filesystem::path> roots) {
  fileRoots_.clear();
  for (auto& root : roots) {
    std::error_code ec;
    // Roots are brought to the same canonical form that refusal gives a requested path, since the
    // two are compared element by element. A root that cannot be resolved is kept as given.
    auto canonical = std::filesystem::weakly_canonical(root, ec);
    fileRoots_.push_back(ec ? root : canonical);
  }
  // The empty placeholder also keeps fileRoot() valid, as it returns front(); refusal skips it.
  if (fileRoots_.empty()) fileRoots_.emplace_back();  // nothing may be read
}

bool WebClient::reachable(const std::string& hostUrl) const { return !offline_ && networkReachable(hostUrl); }

std::string WebClient::refusal(const std::string& url) const {
  const UrlParts parts = parseUrl(url);
  if (!parts.valid) return "not a valid address: " + url;
  // Comes before the scheme rules so that offline also stops https and loopback http, while file:
  // goes on to the root check.
  if (offline_ && parts.scheme != "file") return "offline: " + url;
  if (parts.scheme == "https") return {};
  if (parts.scheme == "http") {
    if (isLoopbackHost(parts.host)) return {};
    return "plain http is only for loopback hosts: " + url;
  }
  if (parts.scheme == "file") {
    if (!parts.host.empty() && parts.host != "localhost") return "file: is only for this machine: " + url;
    std::error_code ec;
    const auto path = std::filesystem::weakly_canonical(std::filesystem::path(parts.path), ec);
    if (ec) return "no such file: " + url;
    for (const auto& root : fileRoots_) {
      if (root.empty()) continue;
      const auto rel = path.lexically_relative(root);
      if (!rel.empty() && *rel.begin() != "..") return {};
    }
    return "file: is only for the game's data folder: " + url;
  }
  return "scheme not allowed: " + url;
}

std::shared_ptr<const WebReply> WebClient::get(const std::string& url, Kind kind) {
  auto reply = std::make_shared<WebReply>();
  reply->url = url;
  const std::size_t cap = kind == Kind::Picture ? limits_.maxPictureBytes : limits_.maxTextBytes;
  if (std::string why = refusal(url); !why.empty()) {
    // Answered at the next poll, like any other request.
    reply->error = why;
    // The cap of 0 is not used: poll skips readFile when an error is already set.
    files_.push_back({reply, 0});
    return reply;
  }
  if (parseUrl(url).scheme == "file") {
    files_.push_back({reply, cap});
    return reply;
  }

  auto t = std::make_unique<Transfer>();
  t->reply = reply;
  t->cap = cap;
  t->easy = curl_easy_init();
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile_.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, caFile_.c_str());
  curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(limits_.connectSeconds));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, milliseconds(limits_.totalSeconds));
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, limits_.stallBytes);
  // Curl takes the limit as an average in bytes per second, so the defaults end a transfer that
  // stays under 64 bytes per second for 4 seconds. At least 1 second is passed because 0 would
  // turn the check off.
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max(1, limits_.stallSeconds)));
  // Ends a transfer early when the announced length is past the cap; Transfer::write covers
  // answers that announce none.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap));
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "lanesplit/" LANESPLIT_VERSION);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  // This only registers the transfer; the next poll drives it.
  curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
  transfers_.push_back(std::move(t));
  return reply;
}

void WebClient::readFile(WebReply& reply, std::size_t cap) const {
  const std::filesystem::path path(parseUrl(reply.url).path);
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    reply.error = "cannot read " + path.string() + ": " + ec.message();
    return;
  }
  // Judged by the size on disk, so a file that is too large is never loaded into memory.
  if (size > cap) {
    reply.error = "answer larger than " + bytesText(cap);
    return;
  }
  std::ifstream in(path, std::ios::binary);
  reply.body.resize(static_cast<std::size_t>(size));
  if (!in.read(reply.body.data(), static_cast<std::streamsize>(size))) {
    reply.body.clear();
    reply.error = "cannot read " + path.string();
  }
}

void WebClient::finish(Transfer& t, int curlCode) {
  WebReply& r = *t.reply;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = status;
  const auto code = static_cast<CURLcode>(curlCode);
  // Tested first because a stop by Transfer::write reaches here as a plain write error, which
  // would hide the real reason.
  if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = "answer larger than " + bytesText(t.cap);
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    r.error = std::string("timed out: ") + (t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code));
  } else if (code != CURLE_OK) {
    r.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
  } else if (status >= 400) {
    r.error = "HTTP " + std::to_string(status);
  }
  // A failed reply carries no partial body.
  if (!r.error.empty()) r.body.clear();
  r.done = true;
}

void WebClient::poll() {
  // Files first: answered one frame after they were asked for, like a very fast host.
  for (auto& f : files_) {
    if (f.reply->error.empty()) readFile(*f.reply, f.cap);
    f.reply->done = true;
  }
  files_.clear();
  if (transfers_.empty()) return;

  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    // The result is copied out first because removing the handle invalidates msg.
    const CURLcode code = msg->data.result;
    curl_multi_remove_handle(multi, msg->easy_handle);
    if (!t) continue;
    finish(*t, code);
    // Destroys the Transfer and with it the easy handle; the reply lives on through the caller's
    // shared pointer.
    transfers_.erase(std::remove_if(transfers_.begin(), transfers_.end(),
                                    [t](const std::unique_ptr<Transfer>& p) { return p.get() == t; }),
                     transfers_.end());
  }
}

}  // namespace engine
