#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The back key on the main menu (Escape with nothing else open, the pad's Back): online with
// an exit page configured it cycles the host's exit page (open, then closed again; a showing
// more-games page closes first); offline, or with no exit page, it opens the game's own quit
// pop-up, and a second press closes that.
class ExitPopUp : public engine::Component {
 public:
  static inline engine::Ref<ExitPopUp> instance;

  engine::Ref<engine::GameObject> ExitInNoNet;  // the quit pop-up
  engine::Ref<engine::GameObject> PopUp;        // its panel
  engine::Ref<engine::GameObject> YesBtn;
  engine::Ref<engine::GameObject> NoBtn;
  bool isNativeExtiOpened = false;
  // How the menu opens and closes its quit pop-up (with the menu's own page motion, which
  // keeps every button where a click finds it); without, the pop-up is shown and hidden.
  std::function<void(bool open)> showQuitPopUp;

  void BackKey();
  void YesClick();
  void NoClick();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "ExitPopUp"; }

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  void openQuitPopUp();
};
