#pragma once

#include "monetisation/InAppOfferPage.h"

// The offer to open every mission at once, opened by the ad scheduler from the mission page
// and the menu. It writes its own descriptions for both variants.
class LevelsInAppPage : public InAppOfferPage {
 public:
  static inline engine::Ref<LevelsInAppPage> instance;
  static constexpr const char* kFullText = "Unlock All Levels And Get More Fun!";
  static constexpr const char* kDiscountText = "Unlock All Levels with 50% Discount";

  std::string_view typeName() const override { return "LevelsInAppPage"; }

 protected:
  void onCreate() override;
  int fullProduct(const InAppController& store) const override;
  int discountedProduct(const InAppController& store) const override;
  void describeFull() override;
  void describeDiscount() override;
};
