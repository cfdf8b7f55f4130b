#pragma once

#include "monetisation/InAppOfferPage.h"

// The offer to unlock every bike at once, opened by the ad scheduler from the garage and the
// menu; the full product and its discounted twin come from the controller's settings.
class UpgradesInAppPage : public InAppOfferPage {
 public:
  static inline engine::Ref<UpgradesInAppPage> instance;

  std::string_view typeName() const override { return "UpgradesInAppPage"; }

 protected:
  void onCreate() override;
  int fullProduct(const InAppController& store) const override;
  int discountedProduct(const InAppController& store) const override;
};
