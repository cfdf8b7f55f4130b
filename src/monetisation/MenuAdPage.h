#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
}

// The promoted game's picture over the menu, once per run when the menu first opens: it fades
// in over 1 s, its close button grows in 2.5 s later, and a click on the picture opens its link.
// A purchase offer opened with the menu goes first: the picture waits for it to be closed.
class MenuAdPage : public engine::Component {
 public:
  static inline engine::Ref<MenuAdPage> instance;
  static constexpr float kFade = 1.0f;
  static constexpr float kCloseDelay = 2.5f;
  static constexpr float kCloseTime = 0.4f;
  static constexpr float kOfferRecheck = 0.25f;  // seconds between looks at a waiting offer

  engine::Ref<engine::Image> MenuAdImg;
  engine::Ref<engine::GameObject> CloseBtn;

  void Open();
  void SetMenuAdTexture();
  void MenuAdClick();
  void Close();
  bool showing() const;

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "MenuAdPage"; }

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  void showMenuAd();
  static bool offerShowing();
  engine::Routine fadeIn();
};
