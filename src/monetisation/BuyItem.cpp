/*
 * Runs a buy button from its showing to the store's answer. onEnable() settles the product,
 * decides whether it can be clicked, fills in the saved price and binds the click; BuyClicked()
 * subscribes to InAppController's two outcome lists and passes the request to StoreRequest. The
 * answer comes back through SuccessCallBack() or FailCallBack(), and hiding the button drops both
 * subscriptions. Only one-time products subscribe and lock the button.
 */
#include "monetisation/BuyItem.h"

#include <string>

#include "menus/Checkunlockbutton.h"
#include "menus/StoreRequest.h"
#include "monetisation/InAppController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
// Keys under which the two subscriptions are added and by which stopListening() removes them.
enum Slot { kSuccess, kFail };
}

const engine::Operations& BuyItem::operations() const {
  static const engine::Operations ops{
      engine::op("BuyClicked", &BuyItem::BuyClicked),
      engine::op("SuccessCallBack", &BuyItem::SuccessCallBack),
      engine::op("FailCallBack", &BuyItem::FailCallBack),
      engine::op("Checkowned", &BuyItem::Checkowned),
  };
  return ops;
}

engine::Button* BuyItem::button() const { return gameObject().getComponent<engine::Button>(); }

void BuyItem::setClickable(bool clickable) {
  if (engine::Button* b = button()) b->setInteractable(clickable);
}

void BuyItem::onEnable() {
  // Comes first because a subclass may set Index here, and the ownership checks, the price key and
  // the click binding all read it.
  resolveProduct();
  if (!PriceTxt && ShowPrice && gameObject().transform().childCount() > 0)
    PriceTxt = gameObject().getComponentInChildren<engine::Text>(true);
  const char* prefix = "consumableProducts_";
  if (inAppCategory == NonConsumable) {
    prefix = "nonConsumableProducts_";
    InAppController* store = InAppController::instance();
    // Until the store is initialised, ownership cannot be known, so a one-time button keeps the
    // clickable state it had.
    if (store && store->IsInitialized()) {
      setClickable(true);
      if (store->IsRestorableProduct(Index)) {
        engine::Log::info("------------ It is purchased Already");
        setClickable(false);
      } else {
        // A DiscountIndex of -1 means no twin. If the full-price levels product sits at 2 and its
        // discounted twin at 6, a button with Index 2 gets DiscountIndex 6 and locks once product
        // 6 has a receipt.
        if (Index == store->UnlockAllLevelsIndex) DiscountIndex = store->LevelsDiscountIndex;
        if (Index == store->UnlockAllUpgradesIndex) DiscountIndex = store->UpgradesDiscountIndex;
        if (DiscountIndex != -1 && store->IsRestorableProduct(DiscountIndex)) setClickable(false);
      }
    }
  } else {
    setClickable(true);
  }
  // Must match the key InAppController saves: one-time product 3 is read from
  // "nonConsumableProducts_3". With no price saved yet, the text stays as it is.
  const std::string key = prefix + std::to_string(Index);
  const engine::Prefs& prefs = world().prefs();
  if (prefs.hasKey(key) && ShowPrice && PriceTxt) PriceTxt->setText(prefs.getString(key));
  bindClick();
}

// Bound again at each showing: an offer page's button may have found another position.
void BuyItem::bindClick() {
  if (engine::Button* b = button()) b->bind(engine::Button::Event::Click, *this, "BuyClicked", Index);
}

void BuyItem::onStart() { bindClick(); }

void BuyItem::onDisable() { stopListening(); }

void BuyItem::stopListening() {
  InAppController::InAppSuccessCallBack.remove(*this, kSuccess);
  InAppController::InAppSFailCallBack.remove(*this, kFail);
}

void BuyItem::BuyClicked(int InAppIndex) {
  engine::Log::info("----- BuyClicked");
  const bool oneTime = inAppCategory == NonConsumable;
  if (oneTime) {
    engine::Ref<BuyItem> self(this);
    // Subscribed before the request goes out, so an answer given during the request itself is not
    // missed.
    InAppController::InAppSuccessCallBack.add(*this, kSuccess, [self] {
      if (self) self->SuccessCallBack();
    });
    InAppController::InAppSFailCallBack.add(*this, kFail, [self] {
      if (self) self->FailCallBack();
    });
    // No second purchase while the store answers the first.
    setClickable(false);
  }
  StoreRequest::BuyItem(InAppIndex, oneTime, &gameObject());
  // A request the store never heard of (not initialised, unknown product) gets no answer:
  // the button must not wait for one.
  const InAppController* store = InAppController::instance();
  if (oneTime && !(store && store->purchaseStarted())) setClickable(true);
}

void BuyItem::SuccessCallBack() {
  engine::Log::info("-------------- InAppSuccessCallBack");
  stopListening();
  setClickable(inAppCategory == Consumable);
  // The success comes before the purchase is applied: look at what is owned a frame later.
  invoke("Checkowned", 0.0f);
}

void BuyItem::Checkowned() {
  if (auto* check = gameObject().getComponent<Checkunlockbutton>()) check->Checkbuttonstatus();
}

void BuyItem::FailCallBack() {
  engine::Log::info("-------------- InAppFailedCallBack");
  setClickable(true);
}
