#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/UiTexture.h"

namespace engine {

class HostWebPage;

// The host application's services that a phone game reaches through its platform plug-in,
// done the desktop's way. It accepts the plug-in's calls by name -- "SetToastObj",
// "ShowToastMessage", "LoadDummyExitView", "LoadDummyMoreGamesView", "showMoreGamesView",
// "showExitView", "hideWebView", "FBShare", "shareIt" -- and answers through three messages:
// "OpenLink" (a promoted game picked on a page), "ExitApp" (the exit page's exit button) and
// "WebViewHidden" (a page went away).
//   - notices: queued one-line toasts (Notice);
//   - the more-games and exit views: in-game pages built from the promoted games' pictures and
//     links given with setPromotions;
//   - links: only http, https and store links reach the browser (HostLinks), a store link as the
//     web store page given by setStorePage; a refused link is an error line;
//   - sharing: the link goes to the clipboard and a notice says so.
// The browser and the clipboard are swappable: a run without a window, and every test, records
// them instead (openedLinks, clipboard).
class HostService : public Subsystem {
 public:
  static constexpr const char* kHiddenMessage = "WebViewHidden";
  static constexpr const char* kDefaultStorePage = "https://play.google.com/store/apps/details?id=";

  struct Promotion {
    std::shared_ptr<UiTexture> picture;
    std::string link;
  };
  using Receiver = std::function<void(std::string_view message, const std::string& argument)>;
  using Outlet = std::function<bool(const std::string&)>;

  explicit HostService(World& world);
  ~HostService() override;
  static HostService& of(World& world);

  // One plug-in call; false (and an error line) for an unknown method or the wrong number of
  // arguments, or when the call could not be done (nothing to share, a refused link).
  bool call(std::string_view method, const std::vector<std::string>& arguments = {});

  // --- the stand-in's own settings ---
  // Where the three messages go (the game's web-view controller).
  void listen(Receiver receiver) { receiver_ = std::move(receiver); }
  void setPromotions(std::vector<Promotion> promotions) { promotions_ = std::move(promotions); }
  const std::vector<Promotion>& promotions() const { return promotions_; }
  void setStorePage(std::string prefix) { storePage_ = std::move(prefix); }
  const std::string& storePage() const { return storePage_; }
  // The desktop's browser (SDL) and clipboard instead of the recorders.
  void useDesktop();
  void setBrowser(Outlet browser) { browser_ = std::move(browser); }
  void setClipboard(Outlet clipboard) { clipboard_ = std::move(clipboard); }

  // Opens a link from the configuration when it may be opened; false when refused or the
  // browser failed.
  bool openLink(const std::string& link);
  // What the recorders got.
  const std::vector<std::string>& openedLinks() const { return opened_; }
  const std::string& clipboard() const { return copied_; }
  // Which page shows: "" none, "more games" or "exit".
  std::string pageShowing() const;

  // From the pages' buttons.
  void send(std::string_view message, const std::string& argument);


 private:
  HostWebPage& page();
  bool showPage(bool exit, const std::string& link);
  bool share(const std::string& text);

  World& world_;
  Receiver receiver_;
  std::vector<Promotion> promotions_;
  std::string storePage_ = kDefaultStorePage;
  std::string exitLink_;
  std::string moreGamesLink_;
  Outlet browser_;
  Outlet clipboard_;
  std::vector<std::string> opened_;
  std::string copied_;
  bool toastsReady_ = false;
};

}  // namespace engine
