#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

// The share prompt, opened by the scheduler after chosen level completions: sharing hands the
// share link to the host, marks the game shared for good ("IsFBShared") and pays ShareCoins
// 2 s later. Its close button comes up 2.5 s after it opens.
class SharePage : public engine::Component {
 public:
  static inline engine::Ref<SharePage> instance;
  static constexpr float kCloseDelay = 2.5f;
  static constexpr float kCloseTime = 0.5f;

  engine::Ref<engine::GameObject> PopUp;
  engine::Ref<engine::GameObject> CloseBtn;
  engine::Ref<engine::Text> Desc;

  void Open();
  void ShareClick();
  void Close();
  bool showing() const;

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "SharePage"; }

 protected:
  void onCreate() override;
  void onDestroy() override;
};
