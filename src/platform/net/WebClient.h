#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace engine {

// The answer to one web request, filled in on the main thread by WebClient::poll. A routine
// waits for it with `co_await until([r] { return r->done; })`.
struct WebReply {
  std::string url;
  bool done = false;
  std::string error;  // empty on success: why it failed otherwise
  long status = 0;    // the HTTP status, 0 for file: and failures before an answer
  std::string body;

  bool ok() const { return done && error.empty(); }
};

// Web requests on libcurl's multi interface, without threads: poll() (run at every frame's
// beginning) moves every transfer on and completes the finished ones, so results reach the
// game on the main thread. Every request is bounded by a connect time-out, a total time-out,
// a stall time-out and a size cap; past any of them it ends with an error text.
// What may be fetched: https with peer and host checks on; plain http only from loopback
// hosts; file: only inside the file roots (the game's data folders); redirects only to https.
class WebClient : public Subsystem {
 public:
  enum class Kind { Text, Picture };  // picks the size cap

  struct Limits {
    double connectSeconds = 5.0;
    double totalSeconds = 20.0;
    int stallSeconds = 4;          // fewer than stallBytes in this many seconds ends it
    long stallBytes = 64;
    std::size_t maxTextBytes = 1u << 20;
    std::size_t maxPictureBytes = 6u << 20;
  };

  WebClient();
  ~WebClient() override;
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // The world's client, added on first use.
  static WebClient& of(World& world);

  std::shared_ptr<const WebReply> get(const std::string& url, Kind kind = Kind::Text);

  void setLimits(const Limits& limits) { limits_ = limits; }
  const Limits& limits() const { return limits_; }
  // A certificate bundle to trust instead of the system's (a private host's own authority).
  void setCaFile(std::string path) { caFile_ = std::move(path); }
  // The folders file: may read from: the game's data folders unless told otherwise.
  void setFileRoot(std::filesystem::path root) { setFileRoots({std::move(root)}); }
  void setFileRoots(std::vector<std::filesystem::path> roots);
  const std::filesystem::path& fileRoot() const { return fileRoots_.front(); }

  // Offline (--offline): nothing but the game's own files is fetched, nothing is reachable.
  void setOffline(bool offline) { offline_ = offline; }
  bool offline() const { return offline_; }
  // Whether a host can be reached now: see networkReachable.
  bool reachable(const std::string& hostUrl) const;

  // Moves every transfer on; completes the finished ones.
  void poll();
  std::size_t pending() const { return transfers_.size() + files_.size(); }

  void frameBegin(World&) override { poll(); }

  // Why `url` may not be fetched, empty when it may. Public for the reachability check.
  std::string refusal(const std::string& url) const;

 private:
  struct Transfer;
  void finish(Transfer& t, int curlCode);
  void readFile(WebReply& reply, std::size_t cap) const;

  void* multi_ = nullptr;
  Limits limits_;
  std::string caFile_;
  bool offline_ = false;
  std::vector<std::filesystem::path> fileRoots_;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  struct FileRead {
    std::shared_ptr<WebReply> reply;
    std::size_t cap;
  };
  std::vector<FileRead> files_;
};

}  // namespace engine
