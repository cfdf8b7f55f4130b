/*
 * Carries out the calls the game makes to its host by name, and passes messages back to the game.
 * call() checks the name and argument count, then routes to a notice, a page or a share. Page
 * links are remembered in exitLink_ and moreGamesLink_, where a later shareIt finds them. Browser
 * and clipboard sit behind two replaceable functions that only record until useDesktop() installs
 * the real ones; send() goes the other way, through receiver_.
 */
#include "platform/host/HostService.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/host/HostLinks.h"
#include "platform/host/HostWebPage.h"
#include "platform/host/Notice.h"

namespace engine {

namespace {

std::string joined(const std::vector<std::string>& arguments) {
  std::string out;
  for (const std::string& a : arguments) out += (out.empty() ? "" : ", ") + a;
  return out;
}

}  // namespace

// The functions installed here capture this, so the service must stay at one address; the world
// holds its subsystems by pointer, which ensures that.
HostService::HostService(World& world) : world_(world) {
  // Recorders until the program says it has a desktop: a headless run opens nothing.
  browser_ = [this](const std::string& address) {
    opened_.push_back(address);
    return true;
  };
  clipboard_ = [this](const std::string& text) {
    copied_ = text;
    return true;
  };
}

HostService::~HostService() = default;

// Created on first use and then found again, so callers through here share one service per world.
HostService& HostService::of(World& world) {
  if (auto* s = world.subsystem<HostService>()) return *s;
  return world.addSubsystem<HostService>(world);
}

// The address or text is recorded before SDL is asked, so a failed attempt shows up in the records
// too. Both SDL calls return 0 on success.
void HostService::useDesktop() {
  browser_ = [this](const std::string& address) {
    opened_.push_back(address);
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    Log::error("host: the browser did not open " + address + ": " + SDL_GetError());
    return false;
  };
  clipboard_ = [this](const std::string& text) {
    copied_ = text;
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    Log::error(std::string("host: no clipboard: ") + SDL_GetError());
    return false;
  };
}

// True means the call was carried out. For the two sharing calls that depends on there being a
// text and on the clipboard taking it.
bool HostService::call(std::string_view method, const std::vector<std::string>& arguments) {
  // A notice logs itself once, as "notice: ...".
  Log::info("host: " + std::string(method) + (method == "ShowToastMessage" ? "" : "(" + joined(arguments) + ")"));
  struct Signature {
    std::string_view name;
    std::size_t arguments;
  };
  static constexpr Signature kCalls[] = {
      {"SetToastObj", 0},         {"ShowToastMessage", 1}, {"LoadDummyExitView", 1},
      {"LoadDummyMoreGamesView", 1}, {"showMoreGamesView", 2}, {"showExitView", 2},
      {"hideWebView", 0},         {"FBShare", 1},          {"shareIt", 1},
  };
  const Signature* known = nullptr;
  for (const Signature& s : kCalls)
    if (s.name == method) known = &s;
  if (!known) {
    Log::error("host: no such call " + std::string(method));
    return false;
  }
  // The branches below read arguments[0] unchecked and rely on this test. A new call needs a row
  // in kCalls as well as a branch.
  if (arguments.size() != known->arguments) {
    Log::error("host: " + std::string(method) + " takes " + std::to_string(known->arguments) + " argument(s)");
    return false;
  }
  if (method == "SetToastObj") toastsReady_ = true;
  else if (method == "ShowToastMessage") Notice::show(world_, arguments[0]);
  else if (method == "LoadDummyExitView") exitLink_ = arguments[0];
  else if (method == "LoadDummyMoreGamesView") moreGamesLink_ = arguments[0];
  else if (method == "showMoreGamesView") return showPage(false, arguments[0]);
  else if (method == "showExitView") return showPage(true, arguments[0]);
  else if (method == "hideWebView") page().hide();
  else if (method == "FBShare") return share(arguments[0]);
  else if (method == "shareIt") {
    // Its one argument only says why the player shares; what is shared is the game's page.
    return share(moreGamesLink_.empty() ? exitLink_ : moreGamesLink_);
  }
  return true;
}

// Overwrites the link kept for this kind of page, so a link set earlier by a LoadDummy call is
// replaced and shareIt will use the new one.
bool HostService::showPage(bool exit, const std::string& link) {
  (exit ? exitLink_ : moreGamesLink_) = link;
  page().show(exit, link, promotions_);
  return true;
}

// The notice appears only after the clipboard function reports success, so the player is not told
// of a copy that failed.
bool HostService::share(const std::string& text) {
  if (text.empty()) {
    Log::error("host: nothing to share");
    return false;
  }
  if (!clipboard_(text)) return false;
  Notice::show(world_, "Link copied: paste it to a friend");
  return true;
}

// `why` is filled in only on refusal, and then goes into the log; a refused link never reaches
// browser_.
bool HostService::openLink(const std::string& link) {
  std::string why;
  const std::optional<std::string> address = HostLinks::browserAddress(link, storePage_, &why);
  if (!address) {
    Log::error("host: link refused (" + why + "): " + link);
    return false;
  }
  Log::info("host: open " + *address);
  return browser_(*address);
}

// findObject sees active objects only, so a missing or inactive layer gives an empty string.
std::string HostService::pageShowing() const {
  const GameObject* o = world_.findObject(HostWebPage::kLayerName);
  const HostWebPage* p = o ? o->getComponent<HostWebPage>() : nullptr;
  return p ? p->showing() : std::string();
}

// The message is logged even when no receiver is set; it is then dropped.
void HostService::send(std::string_view message, const std::string& argument) {
  Log::info("host: message " + std::string(message) + "(" + argument + ")");
  if (receiver_) receiver_(message, argument);
}

HostWebPage& HostService::page() { return HostWebPage::of(world_); }

}  // namespace engine
