/*
 * Passes the game's page requests to the host by method name and sorts the host's messages to
 * their handlers. Creation installs the listener and the hook through which XMLReader has the
 * pages preloaded once it has read their links. showWebView and showExitView record which page is
 * up: the show calls set them, and the back key or the host's hidden message clears them. Links
 * are read from AdManager at each call, so values that arrive late are still picked up.
 */
#include "monetisation/WebViewController.h"

#include "monetisation/AdManager.h"
#include "monetisation/ServiceHooks.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/host/HostService.h"
#include "platform/host/Notice.h"

namespace {

// Without an AdManager these three give an empty string, and the host call still goes out.
std::string packageId() { return AdManager::instance ? AdManager::instance->ApplicationId : std::string(); }
std::string exitLink() { return AdManager::instance ? AdManager::instance->ExitLink : std::string(); }
std::string moreGamesLink() { return AdManager::instance ? AdManager::instance->MgLink : std::string(); }

}  // namespace

void WebViewController::onCreate() {
  instance = this;
  if (AdManager::instance) engine::HostService::of(world()).setStorePage(AdManager::instance->StoreWebPage);
  // The hook is stored outside the component, so it holds a reference it can test instead of a
  // bare this.
  ServiceHooks::loadDummyUrls = [self = engine::Ref<WebViewController>(this)] {
    if (self) self->LoadDummyUrls();
  };
  engine::HostService::of(world()).listen(
      [self = engine::Ref<WebViewController>(this)](std::string_view message, const std::string& argument) {
        if (!self) return;
        if (message == "OpenLink") self->OpenLink(argument);
        else if (message == "ExitApp") self->ExitApp(argument);
        else if (message == engine::HostService::kHiddenMessage) self->WebViewHidden(argument);
      });
}

void WebViewController::onStart() { host("SetToastObj"); }

void WebViewController::onDestroy() {
  // If a newer instance took over, the hook and the listener are the ones it installed, so they
  // are left in place.
  if (instance.get() != this) return;
  instance = nullptr;
  ServiceHooks::loadDummyUrls = {};
  engine::HostService::of(world()).listen({});
}

bool WebViewController::host(std::string_view method, std::initializer_list<std::string> arguments) {
  return engine::HostService::of(world()).call(method, std::vector<std::string>(arguments));
}

void WebViewController::givePromotions() {
  std::vector<engine::HostService::Promotion> games;
  // Pictures and links pair by index: with three pictures and two links, only the first two
  // entries are considered. An entry whose picture is still empty is skipped together with its
  // link, so the pairs do not shift.
  if (AdManager* ad = AdManager::instance.get())
    for (std::size_t i = 0; i < ad->MgImgList.size() && i < ad->MgLinkToList.size(); ++i)
      if (ad->MgImgList[i]) games.push_back({ad->MgImgList[i], ad->MgLinkToList[i]});
  engine::HostService::of(world()).setPromotions(std::move(games));
}

void WebViewController::LoadDummyUrls() {
  host("LoadDummyExitView", {exitLink()});
  host("LoadDummyMoreGamesView", {moreGamesLink()});
}

void WebViewController::ShowToastMsg(const std::string& msg) {
  engine::Log::info("----------- callToShowToastMsg");
  // When the host call reports failure, the in-game notice shows the message instead.
  if (!host("ShowToastMessage", {msg})) engine::Notice::show(world(), msg);
}

void WebViewController::ShowMoreGames() {
  showWebView = true;
  givePromotions();
  host("showMoreGamesView", {moreGamesLink(), packageId()});
}

void WebViewController::BackPressedAction() {
  // The more-games flag is tested first, so with both flags set one press clears it and the next
  // press clears the exit flag.
  if (showWebView) {
    showWebView = false;
    host("hideWebView");
  } else if (showExitView) {
    showExitView = false;
    host("hideWebView");
  } else {
    showExitView = true;
    givePromotions();
    host("showExitView", {exitLink(), packageId()});
  }
}

// A package identifier opens its store page; a link the page passed on opens as it is (the
// host refuses what it must not open).
void WebViewController::OpenLink(const std::string& str) {
  engine::Log::info("---------- OpenLink=" + str);
  // The colon decides: com.example.game has none and becomes the id of a store link, while
  // anything with a scheme in front is passed on unchanged.
  const bool isLink = str.find(':') != std::string::npos;
  engine::HostService::of(world()).openLink(isLink ? str : "market://details?id=" + str);
}

void WebViewController::ExitApp(const std::string&) {
  engine::Log::info("----------ExitApp---");
  world().requestQuit();
}

void WebViewController::WebViewHidden(const std::string&) {
  engine::Log::info("---------- web view hidden");
  // The host does not say which page went, so both flags are cleared. A flag left set would make
  // the next back press hide a page that is already gone instead of opening the exit page.
  showWebView = false;
  showExitView = false;
}

const engine::Operations& WebViewController::operations() const {
  static const engine::Operations ops{
      engine::op("LoadDummyUrls", &WebViewController::LoadDummyUrls),
      engine::op("ShowMoreGames", &WebViewController::ShowMoreGames),
      engine::op("BackPressedAction", &WebViewController::BackPressedAction),
  };
  return ops;
}
