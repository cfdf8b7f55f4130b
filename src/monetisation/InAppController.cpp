/*
 * Connects the catalogue lists to the platform's purchase service. onStart() registers the
 * products; onInitialized() keeps the store's two objects, asks for earlier purchases and saves
 * prices for the buy buttons. BuyProductID() starts a purchase, which is answered through
 * processPurchase() or onPurchaseFailed(). New and restored purchases are applied by the same
 * pair, CallbacksController::InAppCallBacks() and checkUnlockAllPurchase(). Products are known by
 * list position, so reordering a list changes both the price keys and what a purchase opens.
 */
#include "monetisation/InAppController.h"

#include <algorithm>
#include <cstdio>

#include "monetisation/AdManager.h"
#include "monetisation/CallbacksController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/purchases/PurchaseService.h"
#include "platform/store/Prefs.h"

namespace {

// Prefixes completed by the list position, as in "consumableProducts_0". BuyItem spells out the
// same strings, so both places must change together.
constexpr const char* kConsumablePrice = "consumableProducts_";
constexpr const char* kNonConsumablePrice = "nonConsumableProducts_";

engine::Prefs& store() { return engine::World::current().prefs(); }

// The sign is tested before the cast, since a negative index would turn into a huge unsigned one.
// An index of -1 therefore matches no product.
bool at(const std::vector<std::string>& list, int index, const std::string& id) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size() &&
         list[static_cast<std::size_t>(index)] == id;
}

}  // namespace

InAppController* InAppController::instance() {
  // Searched for on demand, so a caller can get the controller before its onCreate() has run. A
  // failed search is not remembered: the next call tries again, and without a world the result is
  // null.
  if (!_Instance) {
    if (engine::World* w = engine::World::currentOrNull())
      _Instance = w->findComponent<InAppController>(true);
  }
  return _Instance.get();
}

void InAppController::onCreate() { _Instance = this; }

void InAppController::onDestroy() {
  // Both pointers go, so IsInitialized() turns false. They refer to objects handed in by the
  // service and are not deleted here.
  if (m_StoreController) m_StoreExtensionProvider = nullptr;
  m_StoreController = nullptr;
}

void InAppController::onStart() {
  // A store already connected is kept, so the products are not registered a second time.
  if (m_StoreController || IsInitialized()) return;
  engine::ConfigurationBuilder builder;
  for (const std::string& id : ConsumableProducts) builder.addProduct(id, engine::ProductType::Consumable);
  for (const std::string& id : NonConsumableProducts)
    builder.addProduct(id, engine::ProductType::NonConsumable);
  engine::PurchaseService* service = engine::PurchaseService::of(world());
  if (!service) {
    // Reported the same way as a refusal by the service. IsInitialized() stays false, so
    // BuyProductID() turns requests away.
    onInitializeFailed(engine::InitializationFailureReason::PurchasingUnavailable);
    return;
  }
  service->initialize(*this, aliveFlag(), builder);
}

bool InAppController::IsInitialized() const { return m_StoreController && m_StoreExtensionProvider; }

// Null stands for a store not connected yet or an index outside the list as well as for a product
// the lookup does not find, so callers need just one test.
engine::Product* InAppController::productAt(int index, bool isNonConsumable) const {
  const std::vector<std::string>& list = isNonConsumable ? NonConsumableProducts : ConsumableProducts;
  if (!m_StoreController || index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return m_StoreController->products().withID(list[static_cast<std::size_t>(index)]);
}

void InAppController::onInitialized(engine::StoreController& controller,
                                    engine::ExtensionProvider& extensions) {
  // Both are set before RestorePurchases(), which needs the extensions, and before restored(),
  // which finds products through the controller.
  m_StoreController = &controller;
  m_StoreExtensionProvider = &extensions;
  engine::Log::info("--- OnInitialized");
  engine::Log::info("products=" + controller.products().describe());
  RestorePurchases();
  engine::Prefs& prefs = store();
  auto keepPrices = [&](const std::vector<std::string>& list, const char* prefix) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const engine::Product* p = controller.products().withID(list[i]);
      // A product the store does not know is passed over, and a price saved for it at an earlier
      // start stays.
      if (!p) continue;
      // The store's own localised text is what the buttons show; the number formatted to two
      // decimals below goes only to the log.
      prefs.setString(prefix + std::to_string(i), p->metadata.localizedPriceString);
      char price[32];
      std::snprintf(price, sizeof price, "%.2f", p->metadata.localizedPrice);
      engine::Log::info("price of product=" + engine::describe(p->metadata) + "===" + price +
                        "::::" + p->metadata.localizedPriceString);
    }
  };
  keepPrices(ConsumableProducts, kConsumablePrice);
  keepPrices(NonConsumableProducts, kNonConsumablePrice);
}

void InAppController::onInitializeFailed(engine::InitializationFailureReason reason) {
  engine::Log::info("OnInitializeFailed InitializationFailureReason:" +
                    std::string(engine::reasonName(reason)));
}

void InAppController::BuyProductID(int InAppIndex, bool IsNonConsumable, engine::GameObject* BuyBtn) {
  // Cleared first, so each early return below reports that nothing was started and a waiting
  // BuyItem can unlock its button.
  purchaseStarted_ = false;
  engine::Log::info("--------- BuyProductID");
  const std::vector<std::string>& list = IsNonConsumable ? NonConsumableProducts : ConsumableProducts;
  if (InAppIndex < 0 || static_cast<std::size_t>(InAppIndex) >= list.size()) return;
  ClickedBuyBtn = BuyBtn;
  productId = list[static_cast<std::size_t>(InAppIndex)];
  if (!IsInitialized()) {
    engine::Log::info("BuyProductID FAIL. Not initialized.");
    return;
  }
  engine::Product* product = m_StoreController->products().withID(productId);
  if (!product || !product->availableToPurchase) {
    engine::Log::info(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    return;
  }
  engine::Log::info("Purchasing product asychronously: '" + product->definition.id + "'");
  // Reached only with a connected store and a product that can be bought; from here the outcome
  // arrives through a callback.
  purchaseStarted_ = true;
  m_StoreController->initiatePurchase(*product);
}

engine::ProcessingResult InAppController::processPurchase(const engine::PurchaseEvent& event) {
  engine::Log::info("------------------ process purchase");
  // Listeners run before anything is saved, so they must not read the unlock values yet.
  InAppSuccessCallBack.raise();
  const std::string id = event.purchasedProduct.definition.id;
  CallbacksController::InAppCallBacks(id);
  checkUnlockAllPurchase(id);
  // Returned only after both steps above have run, so the store is told the purchase is dealt with
  // once its effects are written.
  return engine::ProcessingResult::Complete;
}

void InAppController::onPurchaseFailed(engine::Product& product, engine::PurchaseFailureReason reason) {
  InAppSFailCallBack.raise();
  engine::Log::info("OnPurchaseFailed: FAIL. Product: '" + product.definition.storeSpecificId +
                    "', PurchaseFailureReason: " + std::string(engine::reasonName(reason)));
}

void InAppController::checkUnlockAllPurchase(const std::string& id) {
  // Through the scheduler's properties when it runs; the same keys without it (a ride started
  // on its own), so an unlock is never lost.
  AdManager* ads = AdManager::instance.get();
  engine::Prefs& prefs = store();
  // The full-price product and its discounted twin count alike. With upgrade positions 1 and 5,
  // buying either one sets the same upgrade flag.
  const bool upgrades =
      at(NonConsumableProducts, UnlockAllUpgradesIndex, id) || at(NonConsumableProducts, UpgradesDiscountIndex, id);
  const bool levels =
      at(NonConsumableProducts, UnlockAllLevelsIndex, id) || at(NonConsumableProducts, LevelsDiscountIndex, id);
  if (upgrades && ads) ads->setUpgradeUnlocked(1);
  if (upgrades && !ads) prefs.setInt(AdManager::_sUpgradeUnlocked, 1);
  if (levels && ads) ads->setLevelsUnlocked(1);
  if (levels && !ads) prefs.setInt(AdManager::_sLevelsUnlocked, 1);
}

bool InAppController::IsRestorableProduct(int Index) const {
  const engine::Product* p = productAt(Index, true);
  // The receipt is what counts as ownership. An unknown product or an unconnected store gives
  // false, which means not known to be owned.
  return p && p->hasReceipt;
}

void InAppController::RestorePurchases() {
  if (!m_StoreExtensionProvider) return;
  m_StoreExtensionProvider->restoreTransactions([this](bool success) { restored(success); });
}

void InAppController::restored(bool success) {
  // A failed restore changes nothing, and what was unlocked before stays.
  if (!success) return;
  engine::Log::info("--- OnInitialized RestoreProducts");
  engine::Prefs& prefs = store();
  for (std::size_t i = 0; i < NonConsumableProducts.size(); ++i) {
    const engine::Product* p = productAt(static_cast<int>(i), true);
    if (!p || !p->hasReceipt) continue;
    const std::string id = p->definition.id;
    engine::Log::info("Restored id is=" + id);
    // Saved at the first owned product, so the message comes once: with three owned products the
    // first shows it, the other two skip it, and so do later starts.
    if (!prefs.hasKey("IsRestored")) {
      if (AdManager* ads = AdManager::instance.get()) {
        ads->ShowToast("Restored successfully");
      } else {
        engine::Log::info("Restored successfully");
      }
      prefs.setString("IsRestored", "true");
    }
    // Runs at each successful restore, even with IsRestored set, so applying a product again must
    // be harmless: the values written are fixed or only raised, never added up.
    CallbacksController::InAppCallBacks(id);
    checkUnlockAllPurchase(id);
  }
}
