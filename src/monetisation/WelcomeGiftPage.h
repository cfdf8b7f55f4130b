#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The welcome gift of the first launch, in the first scene before the menu: one claim pays
// AdManager's WelcomeGiftReward coins, and closing it lets the hand-over go on to the menu.
class WelcomeGiftPage : public engine::Component {
 public:
  static inline engine::Ref<WelcomeGiftPage> instance;

  engine::Ref<engine::GameObject> PopUp;
  engine::Ref<engine::Button> ClaimBtn;
  engine::Ref<engine::Text> Desc;

  void Open();
  // Pays once: the button stops taking presses and the page closes.
  void claimBtnClick();
  void Close();
  bool showing() const;

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "WelcomeGiftPage"; }

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  static constexpr float kArrival = 0.4f;  // s
  static constexpr float kDrop = 1000.0f;  // canvas units above its place
  engine::Routine arrive();

  bool claimed_ = false;
};
