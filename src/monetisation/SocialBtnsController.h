#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

// The follow panel: one button at a time for a network the player has not followed yet
// (Facebook, YouTube, Twitter, Instagram in turn), the turn kept across launches in
// "ScocialBtnType". Once all four are followed it shows nothing.
class SocialBtnsController : public engine::Component {
 public:
  static inline engine::Ref<SocialBtnsController> instance;
  static constexpr const char* kUsedKeys[4] = {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"};

  engine::Ref<engine::GameObject> FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn;
  engine::Ref<engine::Text> FBCoinsTxt, YoutubeCoinsTxt, TwitterCoinsTxt, InstagramCoinsTxt;
  int FBRewardCoins = 0, YoutubeRewardCoins = 0, TwitterRewardCoins = 0, InstagramRewardCoins = 0;
  int BtnType = 0;
  int currentBtn = 0;  // kept for the scene's settings, read by nothing
  bool IsFoundPossibility = false;

  void Open();
  void Close();
  void FacebookBtnClick();
  void YoutubeBtnClick();
  void TwitterBtnClick();
  void InstagramBtnClick();
  // The button showing now: 0..3, or -1.
  int shownButton() const;

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "SocialBtnsController"; }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  void search();
  engine::GameObject* button(int position) const;
};
