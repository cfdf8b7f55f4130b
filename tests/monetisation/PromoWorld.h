#pragma once

#include <memory>
#include <string>

#include "content/Content.h"
#include "content/PromoPages.h"
#include "menus/CoinsAddedPopUp.h"
#include "monetisation/AdWorld.h"
#include "monetisation/WebViewController.h"
#include "platform/host/HostService.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTexture.h"

namespace promo_test {

// The run's ad objects (AdWorld) with the web views and the prompts beside them, as the first
// scene makes them; menu() opens the menu scene over them.
struct PromoWorld : ad_test::AdWorld {
  PromoWorld() {
    manager->ApplicationId = "com.lanesplit.game";
    manager->ExitLink = "https://lanesplit.example/bye";
    manager->MgLink = "https://lanesplit.example/more";
    views = &manager->gameObject().addComponent<WebViewController>();
    content::buildPromptPages(world);
    content::registerAll(world);
    world.frames(2);
  }
  void menu() {
    world.loadSceneNow("Menu");
    world.frames(2);
  }
  engine::HostService& host() { return engine::HostService::of(world); }
  // A picture for the configuration's lists.
  static AdManager::Image picture() {
    return std::make_shared<engine::UiTexture>(4, 4, engine::UiTexture::Format::Rgba,
                                               std::vector<std::uint8_t>(4 * 4 * 4, 200));
  }
  // Clicks the visible button bound to `operation` (as a player can), then lets `settle` pass.
  bool click(const std::string& operation, std::optional<int> argument = std::nullopt, double settle = 0.1) {
    engine::Button* found = nullptr;
    world.forEachComponent<engine::Button>([&](engine::Button& b) {
      if (!found && b.isBoundTo(operation, argument)) found = &b;
    });
    if (!found) return false;
    found->click();
    world.seconds(settle);
    return true;
  }
  bool coinsPopUpShown() { return CoinsAddedPopUp::instance && CoinsAddedPopUp::instance->gameObject().activeInHierarchy(); }

  WebViewController* views = nullptr;
};

}  // namespace promo_test
