#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

// The pop-up after most coin rewards of the monetisation layer: it thanks the player for what
// earned the coins, shows the amount and offers one more rewarded video for more coins. It
// hides itself when created; the close button grows in 2.5 s after it opens.
class CoinsAddedPopUp : public engine::Component {
 public:
  static inline engine::Ref<CoinsAddedPopUp> instance;

  engine::Ref<engine::GameObject> PopUp;
  engine::Ref<engine::GameObject> CloseBtn;
  engine::Ref<engine::Text> Desc;
  engine::Ref<engine::Text> RewardDesc;

  // `rewardType` is the reason of the reward (AdManager::RewardDescType).
  void Open(int Coins, int rewardType);
  void WatchVideoClick();
  void Close();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "CoinsAddedPopUp"; }

 protected:
  void onCreate() override;
  void onDestroy() override;
};
