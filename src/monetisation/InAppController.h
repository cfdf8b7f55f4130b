#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Notification.h"
#include "platform/core/Ref.h"
#include "platform/purchases/StoreListener.h"

namespace engine {
class GameObject;
}

// The game's side of the store. It lives on the first scene's long-lived object: before its
// first frame it gives the store the game's catalogue; once the store answers it keeps each
// product's price text for the buy buttons and restores what the player owns. It buys a
// product by its position in one of the two lists and applies every confirmed or restored
// purchase (ads off; all bikes or all missions for the unlock products) before telling the
// store the purchase is complete, so a purchase interrupted on the way is delivered again.
class InAppController : public engine::Component, public engine::StoreListener {
 public:
  // Present once the store has initialised; absent before and after a failure.
  engine::StoreController* m_StoreController = nullptr;
  static inline engine::ExtensionProvider* m_StoreExtensionProvider = nullptr;
  // Store identifiers, in the positions the buttons and offers use (scene settings).
  std::vector<std::string> ConsumableProducts;
  std::vector<std::string> NonConsumableProducts;
  int UnlockAllLevelsIndex = 2;
  int LevelsDiscountIndex = 6;
  int UnlockAllUpgradesIndex = 1;
  int UpgradesDiscountIndex = 5;
  engine::Ref<engine::GameObject> ClickedBuyBtn;  // the button that started the last purchase
  // Raised when a purchase is confirmed, and when one fails. Buy buttons listen while shown.
  static inline engine::Notification InAppSuccessCallBack;
  static inline engine::Notification InAppSFailCallBack;
  static inline engine::Ref<InAppController> _Instance;
  std::string productId;  // the last product asked for

  // The controller; looked up among the objects once when none is recorded yet.
  static InAppController* instance();

  bool IsInitialized() const;
  void BuyProductID(int InAppIndex, bool IsNonConsumable, engine::GameObject* BuyBtn);
  // Whether the last BuyProductID reached the store (a dialog or an answer will follow).
  bool purchaseStarted() const { return purchaseStarted_; }
  // The one-time product at Index exists and the store holds a receipt for it.
  bool IsRestorableProduct(int Index) const;
  void RestorePurchases();
  void checkUnlockAllPurchase(const std::string& productId);
  // The store's product at a position of one of the lists, if it knows it.
  engine::Product* productAt(int index, bool isNonConsumable) const;

  // What the store tells the game.
  void onInitialized(engine::StoreController& controller, engine::ExtensionProvider& extensions) override;
  void onInitializeFailed(engine::InitializationFailureReason reason) override;
  engine::ProcessingResult processPurchase(const engine::PurchaseEvent& event) override;
  void onPurchaseFailed(engine::Product& product, engine::PurchaseFailureReason reason) override;

  std::string_view typeName() const override { return "InAppController"; }

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void restored(bool success);

  bool purchaseStarted_ = false;
};
