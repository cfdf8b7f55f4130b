/*
 * Checks how the host service opens links, answers named calls with string arguments, shows pages
 * with buttons and puts up short notices. Two tables cover which links and calls are accepted, and
 * a refusal must also leave an error in the log. The other tests follow a call to its effect:
 * sharing to the clipboard and a notice, a page's buttons to the messages a listener hears, and
 * notices through their queue and layout. Each test builds its own TestWorld, so it starts with no
 * pages, links or notices from another.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/EngineSetup.h"
#include "platform/core/Log.h"
#include "platform/host/HostLinks.h"
#include "platform/host/HostService.h"
#include "platform/host/Notice.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

using engine::HostLinks;
using engine::HostService;

namespace {

constexpr const char* kStore = "https://store.example/app?id=";

struct LinkCase {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores
  // and must be unique within its table.
  const char* name;
  const char* link;
  std::optional<std::string> opened;  // nothing: refused
};

class Links : public ::testing::TestWithParam<LinkCase> {};

TEST_P(Links, OnlyWebPagesAndStoreLinksReachTheBrowser) {
  const LinkCase& c = GetParam();
  // Declared before the world, so it is in place when the world is built and is destroyed after
  // it.
  engine::LogCapture log;
  testing_support::TestWorld world;
  HostService& host = HostService::of(world);
  // Has to be set before the link is opened, since market links are rewritten onto this page.
  host.setStorePage(kStore);
  EXPECT_EQ(host.openLink(c.link), c.opened.has_value());
  if (c.opened) {
    ASSERT_EQ(host.openedLinks().size(), 1u);
    EXPECT_EQ(host.openedLinks()[0], *c.opened);
  } else {
    EXPECT_TRUE(host.openedLinks().empty());
    EXPECT_TRUE(log.containsError("host: link refused"));
  }
}

// Web links pass through unchanged, even with the scheme in capitals, while a market link keeps
// just its package id. Refused are a missing or malformed id, other schemes, no scheme, no host, a
// blank inside the link and an empty link.
INSTANTIATE_TEST_SUITE_P(
    Table, Links,
    ::testing::Values(LinkCase{"https", "https://lanesplit.example/more", "https://lanesplit.example/more"},
                      LinkCase{"httpUpperCase", "HTTP://lanesplit.example/", "HTTP://lanesplit.example/"},
                      LinkCase{"store", "market://details?id=com.lanesplit.nightrider",
                               std::string(kStore) + "com.lanesplit.nightrider"},
                      LinkCase{"storeWithReferrer", "market://details?id=com.a.b&referrer=x",
                               std::string(kStore) + "com.a.b"},
                      LinkCase{"storeWithoutPackage", "market://details?id=", std::nullopt},
                      LinkCase{"storeWithOddPackage", "market://details?id=a/../b", std::nullopt},
                      LinkCase{"javascript", "javascript:alert(1)", std::nullopt},
                      LinkCase{"file", "file:///etc/passwd", std::nullopt},
                      LinkCase{"noScheme", "lanesplit.example", std::nullopt},
                      LinkCase{"hostless", "https://", std::nullopt},
                      LinkCase{"blank", "https://a.example/ b", std::nullopt},
                      LinkCase{"empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct CallCase {
  const char* name;
  const char* method;
  std::vector<std::string> arguments;
  bool accepted;
};

class Calls : public ::testing::TestWithParam<CallCase> {};

TEST_P(Calls, TheHostTakesItsCallsWithTheirArgumentsAndRefusesTheRest) {
  const CallCase& c = GetParam();
  engine::LogCapture log;
  testing_support::TestWorld world;
  EXPECT_EQ(HostService::of(world).call(c.method, c.arguments), c.accepted);
  // The equality works both ways: a refused call must log an error, and an accepted one must log
  // none from the host.
  EXPECT_EQ(log.containsError("host: "), !c.accepted) << "a refused call says why";
}

// Acceptance depends on the arguments as well as the name: showExitView with one argument is
// refused, and FBShare needs a text that is not empty. A method the host doesn't know is refused,
// not ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, Calls,
    ::testing::Values(CallCase{"toastObject", "SetToastObj", {}, true},
                      CallCase{"toast", "ShowToastMessage", {"hi"}, true},
                      CallCase{"toastWithoutText", "ShowToastMessage", {}, false},
                      CallCase{"preloadExit", "LoadDummyExitView", {"https://a.example"}, true},
                      CallCase{"preloadMoreGames", "LoadDummyMoreGamesView", {"https://a.example"}, true},
                      CallCase{"moreGames", "showMoreGamesView", {"https://a.example", "com.a"}, true},
                      CallCase{"exitWithoutPackage", "showExitView", {"https://a.example"}, false},
                      CallCase{"hide", "hideWebView", {}, true},
                      CallCase{"share", "FBShare", {"https://a.example/get"}, true},
                      CallCase{"shareNothing", "FBShare", {""}, false},
                      CallCase{"unknown", "vibrate", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostService, SharingPutsTheLinkOnTheClipboardAndSaysSo) {
  testing_support::TestWorld world;
  ASSERT_TRUE(HostService::of(world).call("FBShare", {"https://lanesplit.example/get"}));
  // Clipboard and notice are both read with no frame run in between, so the call itself must have
  // set them.
  EXPECT_EQ(HostService::of(world).clipboard(), "https://lanesplit.example/get");
  EXPECT_EQ(engine::Notice::current(world), "Link copied: paste it to a friend");
}

TEST(HostService, ThePagesButtonsSendTheThreeMessages) {
  testing_support::TestWorld world;
  app::installEngine(world, true);
  HostService& host = HostService::of(world);
  std::vector<std::string> heard;
  // Message and argument are joined by a colon, so one comparison covers content and order. A
  // message without an argument leaves the colon at the end, as in "ExitApp:".
  host.listen([&](std::string_view m, const std::string& a) { heard.push_back(std::string(m) + ":" + a); });
  // 2 x 2 pixels at 4 bytes each make the 16 bytes, all 255: opaque white. Both promotions share
  // the picture.
  auto picture = std::make_shared<engine::UiTexture>(2, 2, engine::UiTexture::Format::Rgba,
                                                     std::vector<std::uint8_t>(16, 255));
  host.setPromotions({{picture, "market://details?id=com.lanesplit.nightrider"}, {picture, "https://b.example/"}});
  ASSERT_TRUE(host.call("showExitView", {"https://lanesplit.example/bye", "com.lanesplit.game"}));
  world.frames(1);
  EXPECT_EQ(host.pageShowing(), "exit");
  // Clicks the first button bound to the operation and argument. The walk over the components
  // can't be cut short, so the flag keeps later matches from being clicked as well. False means
  // there was no such button.
  auto press = [&](const char* operation, std::optional<int> argument = std::nullopt) {
    bool pressed = false;
    world.forEachComponent<engine::Button>([&](engine::Button& b) {
      if (!pressed && b.isBoundTo(operation, argument)) {
        b.click();
        pressed = true;
      }
    });
    return pressed;
  };
  EXPECT_TRUE(press("OpenGame", 0));
  EXPECT_TRUE(press("OpenGame", 1));
  EXPECT_FALSE(press("OpenGame", 2)) << "only the games there are show";
  EXPECT_TRUE(press("ExitApp"));
  // Hide is pressed last because it closes the page, and the other buttons have to be found while
  // the page shows. Pressing ExitApp before it only sends a message and leaves the page up.
  EXPECT_TRUE(press("Hide"));
  EXPECT_EQ(host.pageShowing(), "");
  // The messages come in the order of the presses. The market link is reported as its bare package
  // id, the web link as a whole address.
  EXPECT_EQ(heard, (std::vector<std::string>{"OpenLink:com.lanesplit.nightrider", "OpenLink:https://b.example/",
                                             "ExitApp:", std::string(HostService::kHiddenMessage) + ":"}));
  // The more-games page has no exit button.
  ASSERT_TRUE(host.call("showMoreGamesView", {"https://lanesplit.example/more", "com.lanesplit.game"}));
  EXPECT_EQ(host.pageShowing(), "more games");
  EXPECT_FALSE(press("ExitApp"));
}

TEST(Notice, NoticesQueueAndEachGetsItsFewSeconds) {
  testing_support::TestWorld world;
  engine::Notice::show(world, "first");
  engine::Notice::show(world, "second");
  EXPECT_EQ(engine::Notice::current(world), "first");
  // Counts only the notices behind the one on show: two were shown, one is current, so one waits.
  EXPECT_EQ(engine::Notice::waiting(world), 1u);
  // The extra 0.1 seconds takes the clock just past the end of the first notice. The second one's
  // time starts when it appears, so it needs another full wait below.
  world.seconds(engine::Notice::kSeconds + 0.1);
  EXPECT_EQ(engine::Notice::current(world), "second");
  world.seconds(engine::Notice::kSeconds + 0.1);
  EXPECT_EQ(engine::Notice::current(world), "");
}

}  // namespace

namespace {

// Where the player sees it: inside the screen, in its upper half, clear of the ride's controls
// along the bottom.
TEST(Notice, ANoticeIsLaidOutInTheUpperHalfOfTheScreen) {
  testing_support::TestWorld world;
  app::installEngine(world, true);
  auto& ui = engine::UiSystem::of(world);
  // One wide screen (16:9) and one narrower (4:3), so the layout can't pass by fitting a single
  // shape.
  for (const engine::Vec2 size : {engine::Vec2{1280, 720}, engine::Vec2{1024, 768}}) {
    ui.setScreenSize(size);
    engine::Notice::show(world, "hello");
    world.frames(2);
    engine::GameObject* box = world.findObject("Notice box");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->activeInHierarchy());
    const auto* e = box->getComponent<engine::UiElement>();
    // The element's matrix takes the corners of its own rectangle into screen coordinates. There y
    // grows downwards, so the upper half runs from 0 to 360 on the 720 screen and to 384 on the
    // 768 one.
    const engine::Vec2 a = engine::applyMatrix(e->lastMatrix(), e->lastRect().min());
    const engine::Vec2 z = engine::applyMatrix(e->lastMatrix(), e->lastRect().max());
    // Guards the two checks below, which an empty rectangle at the origin would also pass.
    EXPECT_GT(z.x - a.x, 100.0f) << "laid out";
    EXPECT_GE(a.y, 0.0f);
    EXPECT_LE(z.y, size.y * 0.5f);
    // Lets this notice run out, or the one for the next screen size would queue behind it.
    world.seconds(engine::Notice::kSeconds + 0.1);
  }
}

}  // namespace
