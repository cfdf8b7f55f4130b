#pragma once

#include <functional>
#include <string_view>

#include "platform/purchases/Product.h"

namespace engine {

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  PurchasingUnavailable,    // the store is not reachable or not initialised
  ExistingPurchasePending,  // another purchase is still being answered
  ProductUnavailable,       // unknown to the listing or withdrawn from sale
  UserCancelled,            // the player said no in the store's dialog
  PaymentDeclined,          // the store could not take the payment
  DuplicateTransaction,     // a one-time product the player already owns
  Unknown,
};
std::string_view reasonName(InitializationFailureReason reason);
std::string_view reasonName(PurchaseFailureReason reason);

// What the game answers for a delivered purchase. Pending keeps the store delivering it again
// (at the next launch) until the game confirms it.
enum class ProcessingResult { Complete, Pending };

struct PurchaseEvent {
  Product& purchasedProduct;
};

// Handed to the game when initialisation succeeds; valid as long as the service lives.
class StoreController {
 public:
  virtual ~StoreController() = default;
  virtual ProductCollection& products() = 0;
  // Starts a purchase; the answer comes later through the listener.
  virtual void initiatePurchase(Product& product) = 0;
  // Completes a purchase that the game answered Pending for.
  virtual void confirmPendingPurchase(Product& product) = 0;
};

class ExtensionProvider {
 public:
  virtual ~ExtensionProvider() = default;
  // Asks the store account for earlier purchases; `done` gets whether the store answered.
  // The owned products then show hasReceipt.
  virtual void restoreTransactions(std::function<void(bool)> done) = 0;
};

// The game's side. Every call arrives on the main thread, between frames.
class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void onInitialized(StoreController& controller, ExtensionProvider& extensions) = 0;
  virtual void onInitializeFailed(InitializationFailureReason reason) = 0;
  virtual ProcessingResult processPurchase(const PurchaseEvent& event) = 0;
  virtual void onPurchaseFailed(Product& product, PurchaseFailureReason reason) = 0;
};

// The game's list of what it sells, given to the service at initialisation.
class ConfigurationBuilder {
 public:
  ConfigurationBuilder& addProduct(std::string id, ProductType type) {
    products_.push_back({id, id, type});
    return *this;
  }
  const std::vector<ProductDefinition>& products() const { return products_; }

 private:
  std::vector<ProductDefinition> products_;
};

}  // namespace engine
