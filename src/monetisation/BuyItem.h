#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

enum InAppCategory { Consumable = 0, NonConsumable = 1 };

// A buy button for the product at a fixed position of the catalogue. Each time it is shown
// it shows the store's price and, for a one-time product, goes unclickable when the player
// owns it (or owns the discounted twin of a full-price product). A click starts the purchase;
// a one-time button waits unclickable for the answer, listening to the purchase outcome:
// success leaves it unclickable, a refusal or failure makes it clickable again.
class BuyItem : public engine::Component {
 public:
  int Index = 0;
  engine::Ref<engine::Text> PriceTxt;  // left empty: the first text among its children
  bool ShowPrice = true;
  int DiscountIndex = -1;
  int inAppCategory = NonConsumable;

  void BuyClicked(int InAppIndex);
  void SuccessCallBack();
  void FailCallBack();
  // An unlock button that carries a Checkunlockbutton hides itself once what it sells is owned.
  void Checkowned();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "BuyItem"; }

 protected:
  void onEnable() override;
  void onStart() override;
  void onDisable() override;
  // Before the checks of each showing: a button that names its product by kind finds it.
  virtual void resolveProduct() {}

 private:
  engine::Button* button() const;
  void bindClick();
  void setClickable(bool clickable);
  void stopListening();
};
