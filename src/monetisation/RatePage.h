#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Notification.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

// The rate prompt, opened by the scheduler after chosen level completions. The player picks
// stars: one to three bring a thank-you button (no store page, no coins), four or five the rate
// button, which opens the game's store page and pays RateCoins 2 s later. Either button marks
// the game rated for good ("IsRated") and raises RateSuccessCallBack.
class RatePage : public engine::Component {
 public:
  static inline engine::Ref<RatePage> instance;
  static inline engine::Notification RateSuccessCallBack;

  engine::Ref<engine::GameObject> PopUp;
  std::vector<engine::Ref<engine::GameObject>> FillStars;
  engine::Ref<engine::GameObject> RateBtn;
  engine::Ref<engine::GameObject> ThankYouBtn;
  engine::Ref<engine::Text> Desc;

  void Open();
  void StarClick(int StarCount);
  void ThankYouClick();
  void RateClick();
  void Close();
  bool showing() const;

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "RatePage"; }

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  void rated();
};
