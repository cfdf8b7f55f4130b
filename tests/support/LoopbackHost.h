#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testing_support {

// A web host on 127.0.0.1 at a port the system picks, served from its own thread until the
// object goes (or stop()). Plain http, or https with a certificate and key in PEM files.
// Handlers that hold a connection open (a stall) must watch stopping() so shutdown is prompt.
class LoopbackHost {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  LoopbackHost();
  LoopbackHost(const std::filesystem::path& certificate, const std::filesystem::path& key);
  ~LoopbackHost();
  LoopbackHost(const LoopbackHost&) = delete;
  LoopbackHost& operator=(const LoopbackHost&) = delete;

  // Every GET under `path` (a prefix ending in "/" serves a folder's files).
  void get(const std::string& pattern, Handler handler);
  // Serves a folder at a path prefix, e.g. data/confighost at "/".
  void mount(const std::string& prefix, const std::filesystem::path& folder);
  // Starts serving; from here on the handlers are fixed.
  void start();
  void stop();

  int port() const { return port_; }
  // "http://127.0.0.1:PORT/" (or https).
  std::string url() const;
  bool stopping() const { return stopping_; }
  // Requests answered so far, for "fetched once" checks.
  int requests(const std::string& path) const;

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  bool tls_ = false;
  int port_ = 0;
  struct Counts;
  std::unique_ptr<Counts> counts_;
};

// A port on 127.0.0.1 with nothing listening on it (bound, then closed).
int closedLoopbackPort();

// A host that takes each connection and its request, and hangs up without a word.
class SilentCloser {
 public:
  SilentCloser();
  ~SilentCloser();
  SilentCloser(const SilentCloser&) = delete;
  SilentCloser& operator=(const SilentCloser&) = delete;
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int socket_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

// A certificate authority and a server certificate for 127.0.0.1 signed by it, made with the
// openssl program into `folder` at test time. ok() is false (with the reason) when it failed.
struct TestCertificates {
  explicit TestCertificates(const std::filesystem::path& folder);
  std::filesystem::path authority, certificate, key;
  std::string error;
  bool ok() const { return error.empty(); }
};

}  // namespace testing_support
