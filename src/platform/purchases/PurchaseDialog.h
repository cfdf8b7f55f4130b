#pragma once

#include "platform/core/Component.h"
#include "platform/purchases/Product.h"

namespace engine {

class PurchaseService;
class World;

// The store's own confirmation over the game: what is being bought, its price, and Buy or
// Cancel. It sits on a modal canvas above every game canvas, survives scene loads and is
// removed by the store once answered. Its buttons are bound to "ConfirmPurchase" and
// "CancelPurchase" (objects "Store buy button", "Store cancel button"); Escape cancels.
class PurchaseDialog : public Component {
 public:
  static PurchaseDialog& open(World& world, PurchaseService& store, const ProductMetadata& product);

  void ConfirmPurchase();
  void CancelPurchase();

  const Operations& operations() const override;
  std::string_view typeName() const override { return "PurchaseDialog"; }

 private:
  PurchaseService* store_ = nullptr;
  bool answered_ = false;
};

}  // namespace engine
