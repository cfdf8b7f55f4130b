/*
 * Runs a purchase pop-up that alternates between a full-price and a discounted variant, with
 * IsShowDiscountPop carrying the turn from one opening to the next. Open picks the variant, asks
 * the subclass for its descriptions and product positions, and sets slide_ to zero. From then on
 * onFrame moves PopUp until slide_ goes negative again.
 */
#include "monetisation/InAppOfferPage.h"

#include <string>

#include "monetisation/InAppController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"

const engine::Operations& InAppOfferPage::operations() const {
  static const engine::Operations ops{
      engine::op("Open", &InAppOfferPage::Open),
      engine::op("OpenDiscountPop", &InAppOfferPage::OpenDiscountPop),
      engine::op("Close", &InAppOfferPage::Close),
  };
  return ops;
}

void InAppOfferPage::onCreate() {
  // The resting place is read before any slide moves the panel; Open and onFrame offset from it.
  if (PopUp) origin_ = engine::UiElement::of(*PopUp).anchoredPosition();
  gameObject().setActive(false);
}

// Product 5 is looked up as "nonConsumableProducts_5". Without a saved price the text keeps what
// it already shows.
void InAppOfferPage::showPrice(engine::Text* text, int product) {
  const std::string key = "nonConsumableProducts_" + std::to_string(product);
  const engine::Prefs& prefs = world().prefs();
  if (text && prefs.hasKey(key)) text->setText(prefs.getString(key));
}

void InAppOfferPage::Open() {
  gameObject().setActive(true);
  if (UnlockAllPop) UnlockAllPop->setActive(false);
  if (DiscountPop) DiscountPop->setActive(false);
  // Close leaves this flag alone: starting from false, the first opening shows the full price and
  // the second the discount, even with a Close in between.
  if (IsShowDiscountPop) {
    if (DiscountPop) DiscountPop->setActive(true);
    describeDiscount();
    if (const InAppController* store = InAppController::instance()) {
      showPrice(OriginalPrice.get(), fullProduct(*store));
      showPrice(DiscountPrice.get(), discountedProduct(*store));
    }
    IsShowDiscountPop = false;
  } else {
    describeFull();
    if (UnlockAllPop) UnlockAllPop->setActive(true);
    IsShowDiscountPop = true;
  }
  if (PopUp) {
    engine::UiElement::of(*PopUp).setAnchoredPosition({origin_.x, origin_.y - kSlideFrom});
    slide_ = 0.0f;
  }
  if (CloseBtn) {
    engine::Tween::stopAll(*CloseBtn, true);
    engine::Tween::scaleFrom(*CloseBtn, engine::Vec2{0.0f, 0.0f}, kCloseTime)
        .delay(kCloseDelay)
        .ease(engine::Ease::Spring);
  }
}

void InAppOfferPage::Close() {
  gameObject().setActive(false);
  // Closing in mid-slide ends it, so settled() is true at once.
  slide_ = -1.0f;
  if (PopUp) engine::UiElement::of(*PopUp).setAnchoredPosition(origin_);
}

void InAppOfferPage::onFrame() {
  if (slide_ < 0.0f || !PopUp) return;
  slide_ += world().clock().deltaTime();
  // At 0.1 s the curve is read at 0.1 / 0.4 = 0.25; a result of 0.5 would leave the panel 500
  // units from its place.
  const float done = engine::applyEase(engine::Ease::Spring, slide_ / kSlideTime);
  engine::UiElement::of(*PopUp).setAnchoredPosition({origin_.x, origin_.y - kSlideFrom * (1.0f - done)});
  if (slide_ >= kSlideTime) slide_ = -1.0f;
}
