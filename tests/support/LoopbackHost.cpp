#include "support/LoopbackHost.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>

namespace testing_support {

// The server's threads add to the map while the test's thread reads it, so both sides take the
// mutex.
struct LoopbackHost::Counts {
  mutable std::mutex mutex;
  std::map<std::string, int> byPath;
};

LoopbackHost::LoopbackHost() : server_(std::make_unique<httplib::Server>()), counts_(std::make_unique<Counts>()) {}

LoopbackHost::LoopbackHost(const std::filesystem::path& certificate, const std::filesystem::path& key)
    : server_(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str())),
      tls_(true),
      counts_(std::make_unique<Counts>()) {}

LoopbackHost::~LoopbackHost() { stop(); }

void LoopbackHost::get(const std::string& pattern, Handler handler) { server_->Get(pattern, std::move(handler)); }

void LoopbackHost::mount(const std::string& prefix, const std::filesystem::path& folder) {
  server_->set_mount_point(prefix, folder.string());
}

void LoopbackHost::start() {
  // The logger holds a bare pointer to the counts. That holds up because the destructor joins the
  // serving thread before any member is destroyed.
  Counts* counts = counts_.get();
  server_->set_logger([counts](const httplib::Request& req, const httplib::Response&) {
    std::lock_guard<std::mutex> lock(counts->mutex);
    ++counts->byPath[req.path];
  });
  // Bounded so a test never hangs on a peer that stops talking.
  server_->set_read_timeout(5, 0);
  server_->set_write_timeout(5, 0);
  // One request a connection: stopping never waits for an idle client's keep-alive.
  server_->set_keep_alive_max_count(1);
  // Binding happens here and not in the thread, so port_ is set before anything can ask for url().
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LoopbackHost::stop() {
  // Raised before the server is told to stop, so a handler that is stalling can see it and return;
  // otherwise the join below would wait for it.
  stopping_ = true;
  if (server_) server_->stop();
  // The joinable() test lets the destructor call stop() again after an explicit stop, or without
  // any start().
  if (thread_.joinable()) thread_.join();
}

std::string LoopbackHost::url() const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + "/";
}

int LoopbackHost::requests(const std::string& path) const {
  std::lock_guard<std::mutex> lock(counts_->mutex);
  auto it = counts_->byPath.find(path);
  return it == counts_->byPath.end() ? 0 : it->second;
}

namespace {
// Port 0 lets the system choose a free port, and getsockname reads the choice back in network byte
// order. The caller owns the returned socket and must close it.
int boundSocket(int& port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return s;
}
}  // namespace

int closedLoopbackPort() {
  int port = 0;
  close(boundSocket(port));
  return port;
}

SilentCloser::SilentCloser() {
  socket_ = boundSocket(port_);
  listen(socket_, 8);
  thread_ = std::thread([this] {
    while (!stopping_) {
      pollfd p{socket_, POLLIN, 0};
      // The wait ends after 50 ms without a connection, so the loop gets to look at stopping_
      // again. A blocking accept would keep the destructor's join waiting.
      if (poll(&p, 1, 50) <= 0) continue;
      const int c = accept(socket_, nullptr, nullptr);
      if (c < 0) continue;
      // Takes the request first, so the hang-up is an orderly close, not a reset.
      pollfd in{c, POLLIN, 0};
      char buffer[4096];
      // A client that connects but sends nothing holds the loop for at most 500 ms.
      if (poll(&in, 1, 500) > 0) (void)recv(c, buffer, sizeof buffer, 0);
      close(c);
    }
  });
}

SilentCloser::~SilentCloser() {
  stopping_ = true;
  // The thread still polls and accepts on the socket, so it has to end before the socket is
  // closed.
  if (thread_.joinable()) thread_.join();
  close(socket_);
}

TestCertificates::TestCertificates(const std::filesystem::path& folder)
    : authority(folder / "ca.pem"), certificate(folder / "host.pem"), key(folder / "host.key") {
  const std::string d = folder.string();
  const std::string quiet = " >/dev/null 2>&1";
  std::filesystem::path ext = folder / "host.ext";
  {
    std::FILE* f = std::fopen(ext.c_str(), "w");
    if (f) {
      // Clients that check the host name match an IP address against this extension, not against
      // the subject's common name.
      std::fputs("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n", f);
      std::fclose(f);
    }
  }
  // The order matters: the authority's key and certificate come first, then the host's key and
  // request, and the last step signs that request with the authority.
  const std::string steps[] = {
      "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=Lanesplit-test-CA -keyout " + d +
          "/ca.key -out " + authority.string(),
      "openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout " + key.string() + " -out " + d + "/host.csr",
      "openssl x509 -req -in " + d + "/host.csr -CA " + authority.string() + " -CAkey " + d +
          "/ca.key -CAcreateserial -days 2 -extfile " + ext.string() + " -out " + certificate.string(),
  };
  for (const std::string& step : steps) {
    if (std::system((step + quiet).c_str()) != 0) {
      // The first failing step ends the run and is named here, which makes ok() false. The
      // command's own output has been discarded.
      error = "failed: " + step;
      return;
    }
  }
}

}  // namespace testing_support
