#pragma once

#include "monetisation/BuyItem.h"

enum InAppType {
  None = 0,
  UnlockAllUpgradsType = 1,
  UnlockAllUpgradesDiscountType = 2,
  UnlockAllLevelsType = 3,
  UnlockAllLevelsDiscountType = 4,
};

// A buy button of the offer pages that names its product by kind: each time it is shown it
// takes the position of that product from the controller's index settings (a one-time
// product), then behaves as BuyItem. With kind None it keeps its own position and category.
class InAppPopBuyItem : public BuyItem {
 public:
  int TypeOfProduct = None;

  std::string_view typeName() const override { return "InAppPopBuyItem"; }

 protected:
  void resolveProduct() override;
};
