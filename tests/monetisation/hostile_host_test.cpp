#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "menus/Menupage.h"
#include "monetisation/FirstSceneWorld.h"
#include "platform/core/DataPath.h"
#include "support/LoopbackHost.h"
#include "support/Program.h"

using first_scene_test::Launch;
using testing_support::LoopbackHost;
using testing_support::TempDir;

namespace {

constexpr const char* kCommon = "/ads2018/allcomman.xml";
constexpr const char* kMenuAd = "/ads2018/Racing.xml";

void shortLimits(Launch& launch) {
  auto limits = engine::WebClient::of(launch.world).limits();
  // Short, yet long enough that a busy test machine never looks like a hostile host.
  limits.connectSeconds = 3.0;
  limits.totalSeconds = 6.0;
  limits.stallSeconds = 2;
  engine::WebClient::of(launch.world).setLimits(limits);
}

struct Outcome {
  double menuAt = -1.0;  // game seconds from the launch to the menu
  bool logged = false;
};

// Runs a returning player's launch until the menu is up and `line` is in the log (bounded in
// real time), then a second more of menu frames. Paced, frames keep a little apart from the
// start, so a working host answers within the game's first seconds; unpaced, the 8 s cap comes
// at once and failures arrive in real time over the menu.
Outcome launchAgainst(Launch& launch, const std::string& line, bool paced) {
  const auto pace = std::chrono::milliseconds(paced ? 4 : 1);
  launch.start();
  Outcome out;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(12);
  while (std::chrono::steady_clock::now() < end) {
    launch.world.tick(testing_support::TestWorld::kFrame);
    if (out.menuAt < 0 && launch.inMenu()) out.menuAt = launch.world.clock().time();
    out.logged = launch.log.contains(line);
    if (out.menuAt >= 0 && out.logged && engine::WebClient::of(launch.world).pending() == 0) break;
    if (paced || out.menuAt >= 0) std::this_thread::sleep_for(pace);
  }
  launch.world.seconds(1.0);
  return out;
}

std::string embedded(const char* path) { return testing_support::readBinary(engine::dataPath(std::string("confighost") + path)); }

using HostSetup = std::function<void(LoopbackHost&)>;

HostSetup both(const LoopbackHost::Handler& h) {
  return [h](LoopbackHost& host) {
    host.get(kCommon, h);
    host.get(kMenuAd, h);
  };
}

TEST(HostileHost, TheMenuOpensOnTheBuiltInValuesAndTheLogSaysWhatFailed) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<LoopbackHost>()> host;  // null: a host that is down or hangs up
    const char* line;
    bool configRead;  // the files themselves were sound
  };
  const auto served = [](HostSetup setup) {
    return [setup] {
      auto host = std::make_unique<LoopbackHost>();
      setup(*host);
      host->start();
      return host;
    };
  };
  LoopbackHost* current = nullptr;
  const Case cases[] = {
      {"down", nullptr, "configuration not loaded from", false},
      {"hanging up", nullptr, "Empty reply from server", false},
      {"stalling after the headers",
       served(both([&current](const httplib::Request&, httplib::Response& r) {
         r.set_chunked_content_provider("text/xml", [&current](std::size_t offset, httplib::DataSink& sink) {
           if (offset == 0) return sink.write("<GameData>", 10);
           for (int i = 0; i < 100 && current && !current->stopping(); ++i)
             std::this_thread::sleep_for(std::chrono::milliseconds(50));
           return false;
         });
       })),
       "timed out", false},
      {"answering 500", served(both([](const httplib::Request&, httplib::Response& r) { r.status = 500; })),
       "HTTP 500", false},
      {"answering 50 MB",
       served(both([](const httplib::Request&, httplib::Response& r) {
         // Streamed, and not a text type, so the host neither holds nor compresses 50 MB.
         r.set_content_provider(50u << 20, "application/octet-stream",
                                [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                  const std::string block(std::min<std::size_t>(length, 64 * 1024), ' ');
                                  return offset < (50u << 20) && sink.write(block.data(), block.size());
                                });
       })),
       "answer larger than", false},
      {"malformed XML",
       served(both([](const httplib::Request&, httplib::Response& r) {
         r.set_content("<GameData><Coins RateCoins=\"5\"", "text/xml");
       })),
       "----------------Error loading :\n", false},
      {"empty XML", served(both([](const httplib::Request&, httplib::Response& r) { r.set_content("", "text/xml"); })),
       "----------------Error loading :\nNo document element found", false},
      {"a picture that is not a picture",
       served([](LoopbackHost& host) {
         host.get(kCommon, [](const httplib::Request&, httplib::Response& r) {
           r.set_content(embedded(kCommon), "text/xml");
         });
         host.get(kMenuAd, [](const httplib::Request&, httplib::Response& r) {
           r.set_content(embedded(kMenuAd), "text/xml");
         });
         host.get("/ads2018/promo/menu_ad.png", [](const httplib::Request&, httplib::Response& r) {
           r.set_content("<html>moved</html>", "image/png");
         });
       }),
       "menuAd not loaded=not a PNG or JPEG picture", true},
      {"a redirect to file:",
       served(both([](const httplib::Request& q, httplib::Response& r) {
         r.set_redirect("file://" + engine::dataPath("confighost").string() + q.path);
       })),
       "Protocol \"file\" not supported", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    testing_support::markWelcomeGiftOffered(dir.path());
    std::unique_ptr<LoopbackHost> host = c.host ? c.host() : nullptr;
    current = host.get();
    std::unique_ptr<testing_support::SilentCloser> closer;
    std::string url;
    if (host) {
      url = host->url();
    } else if (std::string(c.name) == "down") {
      url = "http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort()) + "/";
    } else {
      closer = std::make_unique<testing_support::SilentCloser>();
      url = closer->url();
    }
    Launch launch(dir.path(), url);
    shortLimits(launch);
    const Outcome out = launchAgainst(launch, c.line, false);
    EXPECT_GE(out.menuAt, 0.0) << "the menu never opened";
    EXPECT_LE(out.menuAt, AdManager::kMenuWait + 0.05);
    EXPECT_TRUE(out.logged) << "no log line with: " << c.line;
    EXPECT_TRUE(launch.inMenu());  // and it keeps running there
    EXPECT_TRUE(Menupage::Obj);
    const AdManager& ad = *AdManager::instance;
    EXPECT_FALSE(ad.menuAdImg);
    EXPECT_EQ(ad.RotationAdsList == (std::vector<int>{1, 2, 3}), !c.configRead);
    EXPECT_EQ(ad.AdDelay == 90, !c.configRead);
    // The push service's start is reached once, whatever the host did.
    const auto& lines = launch.log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& l) { return l.text.find("initOneSignalLocally") != std::string::npos; }),
              1);
    if (host) host->stop();
    current = nullptr;
  }
}

// A private https host: trusted when the game is given its authority, refused otherwise.
TEST(HostileHost, AnHttpsHostIsTrustedOnlyThroughItsAuthority) {
  TempDir dir;
  const testing_support::TestCertificates certificates(dir.path());
  ASSERT_TRUE(certificates.ok()) << certificates.error;
  LoopbackHost host(certificates.certificate, certificates.key);
  host.mount("/", engine::dataPath("confighost"));
  host.start();
  for (const bool trusted : {true, false}) {
    SCOPED_TRACE(trusted ? "trusted" : "not trusted");
    TempDir data;
    testing_support::markWelcomeGiftOffered(data.path());
    Launch launch(data.path(), host.url());
    shortLimits(launch);
    if (trusted) engine::WebClient::of(launch.world).setCaFile(certificates.authority.string());
    const Outcome out =
        launchAgainst(launch, trusted ? "---------- OpenMenuScene from XML Reader" : "SSL certificate problem", true);
    EXPECT_TRUE(out.logged);
    EXPECT_TRUE(launch.inMenu());
    const AdManager& ad = *AdManager::instance;
    EXPECT_EQ(bool(ad.menuAdImg), trusted);
    EXPECT_EQ(ad.RotationAdsList, (trusted ? std::vector<int>{2, 1, 3} : std::vector<int>{1, 2, 3}));
    if (trusted) {
      EXPECT_LT(out.menuAt, AdManager::kMenuWait - 1.0);  // with its picture, not on the cap
    }
  }
}

}  // namespace
