#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/host/HostService.h"

namespace engine {

class Text;

// The host's in-game stand-in for its two web views: a card over everything with the page's
// address, the promoted games as pictures (a click sends "OpenLink" with the game's package,
// or its link when it is no store link), a back button that hides the page ("WebViewHidden")
// and, on the exit page, an exit button ("ExitApp"). Escape hides it as back does.
class HostWebPage : public Component {
 public:
  static constexpr const char* kLayerName = "Host pages";
  static constexpr int kEntries = 4;

  static HostWebPage& of(World& world);
  void show(bool exit, const std::string& link, const std::vector<HostService::Promotion>& promotions);
  void hide();
  // "" when hidden, else "exit" or "more games".
  std::string showing() const;

  // The buttons.
  void OpenGame(int index);
  void ExitApp();
  void Hide();

  const Operations& operations() const override;
  std::string_view typeName() const override { return "HostWebPage"; }

 private:
  void build();

  Ref<GameObject> card_;
  Ref<Text> title_;
  Ref<Text> address_;
  Ref<GameObject> exitButton_;
  Ref<GameObject> backButton_;
  std::vector<Ref<GameObject>> entries_;
  std::vector<std::string> links_;
  bool exit_ = false;
};

}  // namespace engine
