/*
 * Runs the rate prompt from opening to the saved rating. Open resets the stars and both buttons,
 * StarClick decides which button appears, and that button's click saves the rating, raises
 * RateSuccessCallBack and closes the page. Coins and the store page come only from RateClick, and
 * both need AdManager.
 */
#include "monetisation/RatePage.h"

#include "monetisation/AdManager.h"
#include "monetisation/PromptMotion.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/host/HostService.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

namespace {
void show(const engine::Ref<engine::GameObject>& o, bool shown) {
  if (o) o->setActive(shown);
}
}  // namespace

void RatePage::onCreate() {
  instance = this;
  gameObject().setActive(false);
}

void RatePage::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

bool RatePage::showing() const { return gameObject().activeInHierarchy(); }

void RatePage::Open() {
  gameObject().setActive(true);
  for (const auto& star : FillStars) show(star, false);
  show(ThankYouBtn, false);
  show(RateBtn, false);
  // An empty configured description leaves the scene's own text in place.
  if (AdManager::instance && !AdManager::instance->RateDesc.empty() && Desc) Desc->setText(AdManager::instance->RateDesc);
  // Stops a drop still running from an earlier opening, so two routines never move the panel
  // together.
  stopAllRoutines();
  startRoutine(PromptMotion::dropIn(PopUp));
}

void RatePage::StarClick(int StarCount) {
  // Both buttons go first, so changing the pick from 5 to 3 swaps the rate button for the
  // thank-you one.
  show(RateBtn, false);
  show(ThankYouBtn, false);
  for (int i = 0; i < StarCount && static_cast<std::size_t>(i) < FillStars.size(); ++i)
    show(FillStars[static_cast<std::size_t>(i)], true);
  // Three stars fill entries 0 to 2 and bring the thank-you button; four is the lowest pick that
  // brings the rate button.
  show(StarCount >= 4 ? RateBtn : ThankYouBtn, true);
}

void RatePage::rated() { world().prefs().setString("IsRated", "true"); }

void RatePage::ThankYouClick() {
  rated();
  RateSuccessCallBack.raise();
  Close();
}

void RatePage::RateClick() {
  rated();
  AdManager* ad = AdManager::instance.get();
  if (ad) {
    engine::HostService::of(world()).openLink("market://details?id=" + ad->ApplicationId);
    // The delayed payment is handed to AdManager, as this page closes right away. A RateCoins of
    // zero or less pays nothing.
    if (ad->RateCoins > 0) ad->AddCoinsWithDelay(2.0f, ad->RateCoins, AdManager::RewardDescType::Rating);
  }
  RateSuccessCallBack.raise();
  Close();
}

void RatePage::Close() { gameObject().setActive(false); }

const engine::Operations& RatePage::operations() const {
  static const engine::Operations ops{
      engine::op("StarClick", &RatePage::StarClick),     engine::op("ThankYouClick", &RatePage::ThankYouClick),
      engine::op("RateClick", &RatePage::RateClick),     engine::op("Close", &RatePage::Close),
  };
  return ops;
}
