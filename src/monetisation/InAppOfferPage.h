#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class InAppController;

// What the two purchase offers share: a pop-up with a full-price variant and a discounted
// one. Each opening shows the variant IsShowDiscountPop asks for and flips it, so the button
// bound to OpenDiscountPop on the full-price variant brings up the discounted one. The panel
// springs in from above and the close button pops up half a second later.
class InAppOfferPage : public engine::Component {
 public:
  static constexpr float kSlideFrom = 1000.0f;  // canvas units above its place
  static constexpr float kSlideTime = 0.4f;
  static constexpr float kCloseDelay = 0.5f;
  static constexpr float kCloseTime = 0.5f;

  engine::Ref<engine::GameObject> PopUp;
  engine::Ref<engine::GameObject> CloseBtn;
  engine::Ref<engine::Text> UnlockAllDesc;
  engine::Ref<engine::Text> DiscountDesc;
  engine::Ref<engine::Text> OriginalPrice;
  engine::Ref<engine::Text> DiscountPrice;
  engine::Ref<engine::GameObject> UnlockAllPop;
  engine::Ref<engine::GameObject> DiscountPop;
  bool IsShowDiscountPop = false;

  void Open();
  void OpenDiscountPop() { Open(); }
  void Close();
  // Whether the panel has come to rest.
  bool settled() const { return slide_ < 0.0f; }

  const engine::Operations& operations() const override;

 protected:
  void onCreate() override;
  void onFrame() override;
  // The positions of the full and the discounted product in the one-time list.
  virtual int fullProduct(const InAppController& store) const = 0;
  virtual int discountedProduct(const InAppController& store) const = 0;
  // The levels offer writes its own descriptions; the upgrades offer keeps the scene's.
  virtual void describeFull() {}
  virtual void describeDiscount() {}

 private:
  void showPrice(engine::Text* text, int product);

  engine::Vec2 origin_{0.0f};
  float slide_ = -1.0f;  // seconds into the slide; negative when at rest
};
