#include "monetisation/MenuAdPage.h"

#include "monetisation/AdManager.h"
#include "monetisation/LevelsInAppPage.h"
#include "monetisation/PromptMotion.h"
#include "monetisation/ServiceHooks.h"
#include "monetisation/UpgradesInAppPage.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/host/HostService.h"
#include "platform/ui/Image.h"

void MenuAdPage::onCreate() {
  instance = this;
  gameObject().setActive(false);
  ServiceHooks::setMenuAdTexture = [self = engine::Ref<MenuAdPage>(this)] {
    if (self) self->SetMenuAdTexture();
  };
  ServiceHooks::openMenuAdPage = [self = engine::Ref<MenuAdPage>(this)] {
    if (!self) return false;
    self->Open();
    return true;
  };
  SetMenuAdTexture();  // the picture usually arrives before the menu does
}

void MenuAdPage::onDestroy() {
  if (instance.get() != this) return;
  instance = nullptr;
  ServiceHooks::setMenuAdTexture = {};
  ServiceHooks::openMenuAdPage = {};
}

bool MenuAdPage::showing() const { return gameObject().activeInHierarchy(); }

void MenuAdPage::SetMenuAdTexture() {
  if (MenuAdImg && AdManager::instance && AdManager::instance->menuAdImg)
    MenuAdImg->setSprite(engine::Sprite{AdManager::instance->menuAdImg, {}});
}

// A delayed call, not a routine: the page is still hidden while it waits.
void MenuAdPage::Open() { invoke("showMenuAd", AdManager::instance ? AdManager::instance->menuAdDelay : 1.0f); }

// The purchase offers the scheduler opens over the menu as it loads (a launch on the discount
// list, a reminder opened) come at the same moment as the picture.
bool MenuAdPage::offerShowing() {
  const auto shown = [](const auto& page) { return page && page->gameObject().activeInHierarchy(); };
  return shown(UpgradesInAppPage::instance) || shown(LevelsInAppPage::instance);
}

void MenuAdPage::showMenuAd() {
  // One pop-up at a time: the picture waits until the offer has been closed.
  if (offerShowing()) {
    invoke("showMenuAd", kOfferRecheck);
    return;
  }
  gameObject().setActive(true);
  if (MenuAdImg) MenuAdImg->setColour({1, 1, 1, 0});
  startRoutine(fadeIn());
  PromptMotion::growLate(CloseBtn.get(), kCloseDelay, kCloseTime);
}

engine::Routine MenuAdPage::fadeIn() {
  const double start = world().clock().unscaledTime();
  for (float t = 0.0f; t < 1.0f; co_await engine::nextFrame()) {
    t = std::min(1.0f, static_cast<float>((world().clock().unscaledTime() - start) / kFade));
    if (MenuAdImg) MenuAdImg->setColour({1, 1, 1, t});
  }
}

void MenuAdPage::MenuAdClick() {
  const std::string link = AdManager::instance ? AdManager::instance->MenuAdLinkTo : std::string();
  engine::Log::info("MenuAdLink=" + link);
  engine::HostService::of(world()).openLink(link);
  Close();
}

void MenuAdPage::Close() {
  stopAllRoutines();
  gameObject().setActive(false);
}

const engine::Operations& MenuAdPage::operations() const {
  static const engine::Operations ops{engine::op("MenuAdClick", &MenuAdPage::MenuAdClick),
                                      engine::op("Close", &MenuAdPage::Close),
                                      engine::op("showMenuAd", &MenuAdPage::showMenuAd)};
  return ops;
}
