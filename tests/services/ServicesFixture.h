#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EngineSetup.h"
#include "monetisation/CallbacksController.h"
#include "platform/core/GameObject.h"
#include "platform/games/GamesService.h"
#include "platform/push/PushService.h"
#include "services/NotificationController.h"
#include "services/PlayServicesController.h"
#include "support/Phone.h"

namespace services_test {

// One entry of a reminder list: what it carries and its coins.
struct Text {
  int type;
  int coins = 0;
};

// A phone whose launches each hold the two player-service controllers of the first scene,
// configured as a test needs, and start them the way the game does.
class ServicesPhone : public testing_support::Phone {
 public:
  std::vector<Text> texts{{NotificationController::None}};
  int chain = 1;
  int hoursApart = 48;
  std::vector<int> milestones{3, 10, 25};
  engine::GamesService::Prompt prompt = engine::GamesService::Prompt::Accept;

  // Launches at `hour`, starts the push service and lets the posting settle.
  void launch(double hour) {
    open(hour);
    notes().initOneSignalLocally();
    world().seconds(1.5);
  }
  // Launches without starting the push service.
  void open(double hour) {
    testing_support::Phone::launch(hour);
    app::installEngine(world(), true);
    std::vector<engine::GamesService::AchievementInfo> catalogue;
    for (int i = 0; i < 10; ++i) catalogue.push_back({id(i), "Achievement " + std::to_string(i), ""});
    games().configure(catalogue, "LanesplitRiders011", "Longest rides");
    games().setPrompt(prompt);

    auto& n = world().createObject("NotificationController").addComponent<NotificationController>();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      n.LocalNotifications.push_back("Reminder " + std::to_string(i));
      n.RewardTypeList.push_back(texts[i].type);
      n.RewardCoins.push_back(texts[i].coins);
    }
    n.TotalNotivationsCount = chain;
    n.duration = hoursApart;
    n.OneSignalAppID = "lanesplit-push-app";
    world().createObject("CallbacksController").addComponent<CallbacksController>();
    auto& p = world().createObject("PlayServicesController").addComponent<PlayServicesController>();
    p.UnlockAchievementsInLvls = milestones;
    for (int i = 0; i < 10; ++i) p.ConfiguredAchievementIds[static_cast<std::size_t>(i)] = id(i);
    p.LeaderboardId = "LanesplitRiders011";
    world().frames(2);
  }

  static std::string id(int slot) {
    return std::string("LanesplitRiders0") + (slot < 9 ? "0" : "") + std::to_string(slot + 1);
  }
  NotificationController& notes() { return *NotificationController::instance; }
  PlayServicesController& play() { return *PlayServicesController::instance; }
  engine::PushService& push() { return engine::PushService::of(world()); }
  engine::GamesService& games() { return engine::GamesService::of(world()); }
  engine::Prefs& store() { return world().prefs(); }

  // Hours from the first launch of every scheduled notification, with its text, in order.
  struct Planned {
    double hour;
    std::string text;
    std::string state;
    nlohmann::json data;
  };
  std::vector<Planned> schedule() {
    std::vector<Planned> out;
    for (const auto& s : push().schedule()) {
      const double h = std::chrono::duration<double, std::ratio<3600>>(s.sendAfter - at(0)).count();
      out.push_back({std::round(h * 10) / 10, s.body, s.state, s.data});
    }
    return out;
  }
  std::vector<double> hours() {
    std::vector<double> out;
    for (const auto& p : schedule()) out.push_back(p.hour);
    return out;
  }
};

}  // namespace services_test
