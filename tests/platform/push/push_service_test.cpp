/*
 * Tests the push service on a phone whose clock is set in hours. A reminder is posted for a given
 * hour, the clock is moved past it, and the lists filled by the two handlers show whether it was
 * received or opened. The clock and the running world are separate: setHour or a new launch makes
 * a reminder due, but the world must then run for the service to act on it. Requests carry the
 * device's own id, so the service has to be started before one is built.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Log.h"
#include "platform/push/PushService.h"
#include "support/Phone.h"

namespace {

using engine::PushService;
using engine::WallClock;
using nlohmann::json;
using testing_support::Phone;

// The push service of one phone, started the way the game starts it.
struct PushPhone : Phone {
  // They belong to the phone and not to a world, so they carry over from one launch to the next.
  std::vector<PushService::Notification> received, opened;

  // With init false no handlers are set, which leaves a test free to start the service itself
  // later.
  PushService& start(double hour, bool init = true) {
    launch(hour);
    PushService& push = PushService::of(world());
    if (init)
      push.startInit("91f6c118-e564-43b2-91c6-a6abaee6797e")
          .handleNotificationReceived([this](const PushService::Notification& n) { received.push_back(n); })
          .handleNotificationOpened([this](const PushService::Notification& n) { opened.push_back(n); })
          .endInit();
    world().frames(1);
    return push;
  }
  // Looked up on each call, so it follows the world of the latest launch.
  PushService& push() { return PushService::of(world()); }

  // Runs the world for 0.3 s to let the answer come; both texts are empty if none does.
  std::pair<std::string, std::string> ids() {
    std::pair<std::string, std::string> out;
    push().idsAvailable([&](const std::string& user, const std::string& token) { out = {user, token}; });
    world().seconds(0.3);
    return out;
  }
  // Posts and settles; the answer and whether it succeeded.
  std::pair<bool, json> post(const json& request) {
    // Empty means that neither callback ran, which is a failure of its own and not a refusal. The
    // caller then gets false and a null answer, so the test can go on.
    std::optional<std::pair<bool, json>> answer;
    push().postNotification(
        request, [&](const json& r) { answer = {true, r}; }, [&](const json& r) { answer = {false, r}; });
    world().seconds(0.3);
    EXPECT_TRUE(answer.has_value()) << "no callback";
    return answer.value_or(std::pair<bool, json>{false, json()});
  }
  // Builds a valid request due at the given hour of the phone's clock. It asks for the user id, so
  // it also runs the world for 0.3 s. Null data leaves the field out.
  json request(double hour, const std::string& text, json data = nullptr) {
    json r = {{"contents", {{"en", text}}},
              {"include_player_ids", json::array({ids().first})},
              {"send_after", engine::DateText::universalFull(at(hour))}};
    if (!data.is_null()) r["data"] = data;
    return r;
  }
};

TEST(PushServiceTest, TheDeviceIdsAreMadeOnceAndKept) {
  PushPhone phone;
  phone.start(0);
  const auto first = phone.ids();
  // The length of a UUID written with its hyphens.
  EXPECT_EQ(first.first.size(), 36u);
  EXPECT_FALSE(first.second.empty());
  phone.start(30);
  EXPECT_EQ(phone.ids(), first);
  EXPECT_TRUE(phone.push().subscriptionState().subscribed);
  phone.push().setTokenMissing(true);
  EXPECT_EQ(phone.ids().second, "");
}

// Requests that break the request's form are refused through the failure callback.
struct BadRequest {
  const char* name;
  // Changes a request that is otherwise valid, so the refusal can only come from this change.
  std::function<void(json&)> spoil;
};

class PushRefusal : public ::testing::TestWithParam<BadRequest> {};

TEST_P(PushRefusal, GoesToTheFailureCallbackAndSchedulesNothing) {
  PushPhone phone;
  phone.start(0);
  json request = phone.request(48, "Ride again!");
  GetParam().spoil(request);
  const auto [ok, answer] = phone.post(request);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(answer.contains("errors"));
  EXPECT_TRUE(phone.push().schedule().empty());
}

// The names become part of the test names, so they hold letters only. DataNotTexts fails because
// 200 is a number; the text "200" is accepted in the test below.
INSTANTIATE_TEST_SUITE_P(
    Requests, PushRefusal,
    ::testing::Values(
        BadRequest{"LocalisedSendAfter", [](json& r) { r["send_after"] = "Freitag, 25 Dezember 2026 05:44:43"; }},
        BadRequest{"SendAfterNotADate", [](json& r) { r["send_after"] = "in two days"; }},
        BadRequest{"SendAfterMissing", [](json& r) { r.erase("send_after"); }},
        BadRequest{"SendAfterANumber", [](json& r) { r["send_after"] = 172800; }},
        BadRequest{"NoText", [](json& r) { r["contents"] = json::object(); }},
        BadRequest{"EmptyText", [](json& r) { r["contents"]["en"] = ""; }},
        BadRequest{"UnknownPlayer", [](json& r) { r["include_player_ids"] = json::array({"someone-else"}); }},
        BadRequest{"TwoPlayers", [](json& r) { r["include_player_ids"].push_back("x"); }},
        BadRequest{"DataNotTexts", [](json& r) { r["data"] = {{"coins", 200}}; }},
        BadRequest{"NotAnObject", [](json& r) { r = json::array({1, 2}); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PushServiceTest, ANotificationDueWhileTheGameRunsArrivesAsReceived) {
  PushPhone phone;
  phone.start(0);
  const auto [ok, answer] = phone.post(phone.request(1, "Back on the road?", {{"coins", "200"}}));
  ASSERT_TRUE(ok);
  const std::string id = answer["id"];
  phone.world().seconds(0.5);
  EXPECT_TRUE(phone.received.empty());
  // 0.01 h is 36 s past the due time. The half second run before this did not bring the reminder,
  // as the clock still stood before hour 1.
  phone.setHour(1.01);
  phone.world().seconds(0.5);
  ASSERT_EQ(phone.received.size(), 1u);
  EXPECT_EQ(phone.received[0].id, id);
  EXPECT_EQ(phone.received[0].body, "Back on the road?");
  EXPECT_EQ(phone.received[0].data, json({{"coins", "200"}}));
  // A shown notification stays in the schedule and only changes its state.
  EXPECT_EQ(phone.push().schedule().at(0).state, "shown");
}

TEST(PushServiceTest, OneDueWhileClosedIsShownAtTheNextLaunchAndOpensOnce) {
  PushPhone phone;
  phone.start(0);
  const std::string id = phone.post(phone.request(48, "Your bike misses you")).second["id"];
  phone.close();
  {
    // Capturing has to begin before the launch, since the reminder is shown while the game starts.
    engine::LogCapture log;
    phone.start(49);
    EXPECT_TRUE(log.contains("push: notification " + id + " shown: Your bike misses you"));
  }
  EXPECT_TRUE(phone.received.empty()) << "the game was closed when it fell due";
  // Starts without handlers, so the open asked for next has nobody to go to until startInit below.
  phone.start(50, false);
  phone.push().openOnStart(id);  // waits for the game to start the service
  phone.world().seconds(0.5);
  EXPECT_TRUE(phone.opened.empty());
  phone.push().startInit("app").handleNotificationOpened([&](const auto& n) { phone.opened.push_back(n); }).endInit();
  phone.world().seconds(0.5);
  ASSERT_EQ(phone.opened.size(), 1u);
  EXPECT_EQ(phone.opened[0].id, id);
  // The reminder has already been opened, so asking again must not call the handler.
  phone.push().open(id);
  phone.world().seconds(0.5);
  EXPECT_EQ(phone.opened.size(), 1u) << "opened twice";
}

// Both refusals are silent to the game and leave only a line in the log: one for a known id that
// is too early, one for an unknown id.
TEST(PushServiceTest, ANotificationNotYetDueCannotBeOpened) {
  PushPhone phone;
  phone.start(0);
  const std::string id = phone.post(phone.request(48, "Later")).second["id"];
  engine::LogCapture log;
  phone.push().open(id);
  phone.push().open("no-such-id");
  phone.world().seconds(0.5);
  EXPECT_TRUE(phone.opened.empty());
  EXPECT_TRUE(log.contains("is not due yet"));
  EXPECT_TRUE(log.contains("no notification no-such-id"));
}

TEST(PushServiceTest, ToldToFailItRefusesPosts) {
  PushPhone phone;
  phone.start(0);
  phone.push().setPostsFail(true);
  // The request itself is valid, so only the switch above can have refused it.
  EXPECT_FALSE(phone.post(phone.request(48, "x")).first);
  EXPECT_TRUE(phone.push().schedule().empty());
}

}  // namespace
