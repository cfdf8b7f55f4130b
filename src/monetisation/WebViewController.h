#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The game's side of the host's web views and notices: it preloads the exit and more-games
// pages, shows the more-games page, cycles the exit page on the back key, shows notices, and
// hears the host's three messages (a promoted game picked, the exit button, a page hidden).
// It lives beside AdManager for the whole run.
class WebViewController : public engine::Component {
 public:
  static inline engine::Ref<WebViewController> instance;

  void* activityContext = nullptr;  // the phone's handle; the desktop host needs none
  bool showWebView = false;
  bool showExitView = false;

  void LoadDummyUrls();
  void ShowMoreGames();
  void ShowToastMsg(const std::string& msg);
  void BackPressedAction();

  // The host's messages.
  void OpenLink(const std::string& str);
  void ExitApp(const std::string& str);
  void WebViewHidden(const std::string& str);

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "WebViewController"; }

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  // One host call; its failure is passed on to the caller.
  bool host(std::string_view method, std::initializer_list<std::string> arguments = {});
  // The promoted games' pictures and links, as the host's pages show them.
  void givePromotions();
};
