/*
 * Checks the web client against hosts on the loopback address and files of the data folder: which
 * addresses it accepts, and that bad answers end in an error within set limits. get() only starts
 * a request and returns a shared reply; poll() carries it forward, and done marks it as final. The
 * fetch helper wraps that loop for tests that only need the outcome. Further tests cover offline
 * mode and a connection that never completes.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/DataPath.h"
#include "platform/net/WebClient.h"
#include "support/LoopbackHost.h"

using engine::WebClient;
using testing_support::LoopbackHost;

namespace {

// Short bounds, so every hostile answer ends within a few seconds.
WebClient::Limits testLimits() {
  WebClient::Limits l;
  l.connectSeconds = 3.0;  // loopback connects at once, but a loaded machine may be slow to accept
  l.totalSeconds = 4.0;
  l.stallSeconds = 2;  // long enough that a busy test machine never looks like a stalling host
  // 65536 bytes, the figure the error texts in the table of hostile answers quote.
  l.maxTextBytes = 64 * 1024;
  return l;
}

// Polls as the frame loop does until the reply is in (bounded in real time).
std::shared_ptr<const engine::WebReply> fetch(WebClient& client, const std::string& url,
                                              WebClient::Kind kind = WebClient::Kind::Text) {
  auto reply = client.get(url, kind);
  // Twice the total limit of the test settings, so the client's own limits act first. If a request
  // never ended, the loop would still stop and leave done false for the test to report.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  while (!reply->done && std::chrono::steady_clock::now() < end) {
    client.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return reply;
}

// A host with one route per kind of answer.
struct HostileHost {
  LoopbackHost host;
  // The routes are registered before start(). Some handlers capture this, so the object has to
  // stay where it is while the host runs.
  HostileHost() {
    host.get("/ok", [](const httplib::Request&, httplib::Response& r) { r.set_content("<GameData/>", "text/xml"); });
    host.get("/fail", [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
    host.get("/huge", [](const httplib::Request&, httplib::Response& r) {
      // 50 MiB, 800 times the text limit.
      r.set_content(std::string(50u << 20, 'x'), "application/octet-stream");  // sent uncompressed
    });
    host.get("/endless", [this](const httplib::Request&, httplib::Response& r) {
      // Not a text type: the host streams it as it is, never holding it back to compress.
      r.set_chunked_content_provider("application/octet-stream", [this](std::size_t offset, httplib::DataSink& sink) {
        const std::string block(64 * 1024, 'y');
        // The stream ends at 50 MiB, when the host is stopping, or when a write fails because the
        // client has gone, so it can't hold up the end of the test.
        return offset < (50u << 20) && !host.stopping() && sink.write(block.data(), block.size());
      });
    });
    host.get("/stall", [this](const httplib::Request&, httplib::Response& r) {
      r.set_chunked_content_provider("text/xml", [this](std::size_t offset, httplib::DataSink& sink) {
        // Sends one byte and then goes quiet for up to 100 x 50 ms = 5 seconds, longer than both
        // the stall limit and the total limit. The wait is cut into short sleeps so that a
        // stopping host is noticed soon.
        if (offset == 0) return sink.write("<", 1);
        for (int i = 0; i < 100 && !host.stopping(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return false;
      });
    });
    host.get("/tofile", [](const httplib::Request&, httplib::Response& r) {
      // A web answer must not be able to turn the request into a read of a local file.
      r.set_redirect("file://" + engine::dataPath("first_scene.xml").string());
    });
    // Leads to the route that succeeds when asked for directly, so an error here can only come
    // from the redirect. The address is built when the request arrives, after the host has
    // started.
    host.get("/tohttp", [this](const httplib::Request&, httplib::Response& r) { r.set_redirect(host.url() + "ok"); });
    host.start();
  }
};

TEST(WebClient, EveryHostileAnswerEndsWithItsError) {
  struct Case {
    const char* path;
    const char* error;  // a piece of the error text; empty for success
  };
  const Case cases[] = {
      {"ok", ""},
      {"fail", "HTTP 500"},
      {"huge", "answer larger than 65536 bytes"},
      {"endless", "answer larger than 65536 bytes"},
      {"stall", "timed out"},
      {"tofile", "file"},
      {"tohttp", "http"},  // redirects stay within https
  };
  HostileHost hostile;
  WebClient client;
  client.setLimits(testLimits());
  // One client takes all the cases in turn, so a failed request must not disturb the next one, and
  // none may be left pending at the end.
  for (const Case& c : cases) {
    auto r = fetch(client, hostile.host.url() + c.path);
    ASSERT_TRUE(r->done) << c.path;
    if (*c.error == 0) {
      EXPECT_TRUE(r->ok()) << c.path << ": " << r->error;
      EXPECT_EQ(r->body, "<GameData/>");
    } else {
      EXPECT_NE(r->error.find(c.error), std::string::npos) << c.path << ": " << r->error;
      // Holds even where part of the answer had already arrived, as with the endless and stalling
      // routes: an error never comes with half a text.
      EXPECT_TRUE(r->body.empty()) << c.path;
    }
  }
  EXPECT_EQ(client.pending(), 0u);
}

TEST(WebClient, AHostThatIsDownOrHangsUpIsAnError) {
  testing_support::SilentCloser closer;
  WebClient client;
  client.setLimits(testLimits());
  for (const std::string& url :
       {"http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort()) + "/x", closer.url() + "x"}) {
    auto r = fetch(client, url);
    ASSERT_TRUE(r->done) << url;
    EXPECT_FALSE(r->ok()) << url;
    // The wording depends on how the connection failed, so the test only asks that some reason is
    // given.
    EXPECT_FALSE(r->error.empty()) << url;
  }
}

TEST(WebClient, OnlySafeAddressesAreFetched) {
  WebClient client;
  const std::string root = client.fileRoot().string();
  struct Case {
    std::string url;
    bool allowed;
  };
  // https may go to other hosts, plain http only to this machine: 127.x.x.x, localhost or ::1. The
  // host is compared as a whole, so 127.0.0.1.example.com doesn't pass for loopback. A file
  // address must stay inside the data folder once its ".." parts are resolved, and may not name a
  // host.
  const Case cases[] = {
      {"https://config.example.com/ads2018/allcomman.xml", true},
      {"http://config.example.com/ads2018/allcomman.xml", false},
      {"http://127.0.0.1:8080/a.xml", true},
      {"http://127.9.8.7/a.xml", true},
      {"http://localhost/a.xml", true},
      {"http://[::1]:80/a.xml", true},
      {"http://127.0.0.1.example.com/a.xml", false},
      {"ftp://127.0.0.1/a.xml", false},
      {"gopher://127.0.0.1/", false},
      {"not a url", false},
      {"file://" + root + "/confighost/ads2018/allcomman.xml", true},
      {"file://" + root + "/../../etc/passwd", false},
      {"file:///etc/passwd", false},
      {"file://otherhost/" + root + "/first_scene.xml", false},
  };
  // refusal() returns the reason as text, and an empty text means the address is allowed.
  for (const Case& c : cases) EXPECT_EQ(client.refusal(c.url).empty(), c.allowed) << c.url << ": " << client.refusal(c.url);
  client.setOffline(true);
  // Offline shuts out the web, including https, while files of the data folder can still be
  // fetched.
  EXPECT_FALSE(client.refusal("https://config.example.com/a.xml").empty());
  EXPECT_TRUE(client.refusal("file://" + root + "/first_scene.xml").empty());
}

TEST(WebClient, FilesOfTheDataFolderArriveAtTheNextPollWithinTheirCap) {
  WebClient client;
  const std::string root = client.fileRoot().string();
  auto r = client.get("file://" + root + "/confighost/ads2018/allcomman.xml");
  EXPECT_FALSE(r->done);  // never in the frame it was asked for
  // A single poll must be enough for a file.
  client.poll();
  ASSERT_TRUE(r->ok()) << r->error;
  EXPECT_NE(r->body.find("<GameData>"), std::string::npos);

  WebClient::Limits tiny = testLimits();
  tiny.maxTextBytes = 100;
  // Changed limits apply to later requests of the same client, and files are held to the text
  // limit just as web answers are.
  client.setLimits(tiny);
  r = fetch(client, "file://" + root + "/confighost/ads2018/allcomman.xml");
  EXPECT_NE(r->error.find("answer larger than 100 bytes"), std::string::npos) << r->error;
  r = fetch(client, "file://" + root + "/confighost/no-such-file.xml");
  EXPECT_FALSE(r->ok());
  // A refused address comes back as a finished reply with an error, so callers handle it like a
  // failed download.
  r = fetch(client, "file:///etc/hostname");
  EXPECT_NE(r->error.find("data folder"), std::string::npos) << r->error;
}

}  // namespace

namespace {

TEST(WebClient, ALocalHostIsAlwaysReachableAndOfflineNothingIs) {
  WebClient client;
  for (const char* host : {"file:///opt/lanesplit/data/confighost/", "http://127.0.0.1:8080/", "http://localhost/"})
    EXPECT_TRUE(client.reachable(host)) << host;
  client.setOffline(true);
  // Offline, even the file address counts as unreachable, although refusal() would still let files
  // of the data folder through.
  for (const char* host : {"file:///opt/lanesplit/data/confighost/", "http://127.0.0.1:8080/", "https://config.example.com/"})
    EXPECT_FALSE(client.reachable(host)) << host;
}

}  // namespace

namespace {

// A host whose queue of connections is full: the system drops further handshakes, so a
// connection never completes and only the connect time-out ends the request.
TEST(WebClient, AConnectionThatNeverCompletesEndsAtTheConnectTimeOut) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, so the system picks a free one at bind, and getsockname reads it back for
  // the address used below.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  // Asks for the shortest queue. Nothing accepts from it, so connections that get in stay there
  // and keep it full.
  ASSERT_EQ(listen(listener, 0), 0);
  std::vector<int> fillers;
  // More connections than the queue holds. They are non-blocking, so those that can't complete
  // don't stop the test here, and their results don't matter.
  for (int i = 0; i < 4; ++i) {
    const int c = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    fillers.push_back(c);
  }
  // Gives the handshakes time to fill the queue before the client tries to connect.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  WebClient client;
  WebClient::Limits limits = testLimits();
  // Far below the total limit of 4 seconds, so the time taken shows which of the two ended the
  // request.
  limits.connectSeconds = 0.5;
  client.setLimits(limits);
  const auto start = std::chrono::steady_clock::now();
  auto r = fetch(client, "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x");
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Closed before the checks, because a failing ASSERT leaves the function at once and would keep
  // the sockets open.
  for (int c : fillers) close(c);
  close(listener);
  ASSERT_TRUE(r->done);
  EXPECT_NE(r->error.find("timed out"), std::string::npos) << r->error;
  EXPECT_LT(took, limits.totalSeconds);  // the connect bound ended it, not the total one
}

}  // namespace
