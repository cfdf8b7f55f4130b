#pragma once

#include <functional>
#include <string>

// Where the first scene calls out to controllers that live beside it (the push service, the
// web views, the cross-promotion pages, the coins pop-up). Each controller fills its hooks
// when it is created (a scene's creations all run before any start, and the reader's first
// call comes at its start) and clears them when it goes; an empty hook is skipped, so the
// first scene works whichever of them the build has. A controller made later asks
// XMLReader::instance what it missed (pushServiceStarted()).
struct ServiceHooks {
  // NotificationController: the push service's identifiers, then its start.
  static inline std::function<void(const std::string& appId, const std::string& projectId)> setOneSignalIds;
  static inline std::function<void()> initOneSignalLocally;
  // WebViewController.LoadDummyUrls: preloads the exit and more-games pages.
  static inline std::function<void()> loadDummyUrls;
  // MenuAdPage.SetMenuAdTexture, and opening the page over the menu (true when it opened).
  static inline std::function<void()> setMenuAdTexture;
  static inline std::function<bool()> openMenuAdPage;
  // LCMoreGames: whether its list is built, and building it with that many pictures.
  static inline std::function<bool()> isMGListBuilt;
  static inline std::function<void(int count)> createMGList;
  // CoinsAddedPopUp.Open(coins, reason).
  static inline std::function<void(int coins, int reason)> openCoinsAddedPopUp;

  static void clear() {
    setOneSignalIds = {};
    initOneSignalLocally = {};
    loadDummyUrls = {};
    setMenuAdTexture = {};
    openMenuAdPage = {};
    isMGListBuilt = {};
    createMGList = {};
    openCoinsAddedPopUp = {};
  }
};
