#include <gtest/gtest.h>

#include <thread>

#include "platform/push/PushService.h"
#include "support/NotificationBus.h"
#include "support/Phone.h"

namespace {

using engine::PushService;

// A reminder that falls due while the game runs pops up on the desktop; its Open action
// brings it back to the game as opened.
TEST(DesktopNotificationTest, ADueReminderShowsOnTheDesktopAndItsActionOpensIt) {
  testing_support::NotificationBus& bus = testing_support::NotificationBus::shared();
  bus.clear();
  if (!bus.available()) GTEST_SKIP() << "no dbus-daemon or no libnotify in this build";
  testing_support::Phone phone;
  auto& world = phone.launch(0);
  PushService& push = PushService::of(world);
  push.setDesktopNotifications(true);
  std::vector<std::string> opened;
  push.startInit("app").handleNotificationOpened([&](const PushService::Notification& n) { opened.push_back(n.id); }).endInit();
  std::string user;
  push.idsAvailable([&](const std::string& u, const std::string&) { user = u; });
  world.seconds(0.3);
  std::string id;
  push.postNotification({{"contents", {{"en", "Back on the road?"}}},
                         {"include_player_ids", {user}},
                         {"send_after", engine::DateText::universalFull(phone.at(1))}},
                        [&](const nlohmann::json& r) { id = r["id"]; }, nullptr);
  world.seconds(0.3);
  ASSERT_FALSE(id.empty());
  EXPECT_TRUE(bus.shown().empty());

  phone.setHour(1.01);
  world.seconds(0.5);
  const auto shown = bus.shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].summary, "Lanesplit");
  EXPECT_EQ(shown[0].body, "Back on the road?");
  ASSERT_EQ(shown[0].actions.size(), 2u);  // key, label
  EXPECT_EQ(shown[0].actions[0], "default");

  bus.invokeAction(shown[0].id, "default");
  // The click comes over the bus in real time.
  for (int i = 0; i < 300 && opened.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    world.frames(1);
  }
  world.seconds(0.3);
  EXPECT_EQ(opened, std::vector<std::string>{id});
}

}  // namespace
