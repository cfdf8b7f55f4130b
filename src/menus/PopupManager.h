#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The ride scene's pre-ride pop-ups. While one shows, the bike and the countdown wait for it.
class PopupManager : public engine::Component {
 public:
  static inline engine::Ref<PopupManager> _instance;

  bool isShowingPopup = false;

  std::string_view typeName() const override { return "PopupManager"; }

 protected:
  void onCreate() override { _instance = this; }
};
