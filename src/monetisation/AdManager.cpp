#include "monetisation/AdManager.h"

#include "monetisation/ServiceHooks.h"
#include "monetisation/WelcomeGiftPage.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/net/Url.h"
#include "platform/net/WebClient.h"
#include "platform/store/Prefs.h"

namespace {
constexpr const char* kGiftKey = "IsGotWelcomeGift";
const char* boolText(bool b) { return b ? "True" : "False"; }
void show(const engine::Ref<engine::GameObject>& o, bool shown) {
  if (o) o->setActive(shown);
}
}  // namespace

std::string AdManager::menuAdFile(GameCategory category) {
  static const char* const kFiles[] = {"Driving.xml", "Simulation.xml", "Action.xml", "Racing.xml",
                                       "Casual.xml",  "Tapping.xml",    "Match3.xml", "Innovative.xml"};
  const int i = static_cast<int>(category);
  return i >= 0 && i < 8 ? std::string("ads2018/") + kFiles[i] : std::string();
}

void AdManager::onCreate() {
  instance = this;
  LastAdShownTime = -static_cast<float>(AdDelay);
  MenuAdUrl = menuAdFile(Game_Category);
}

void AdManager::onEnable() {
  sceneListener_ = world().addSceneLoadedListener(
      [this](const engine::SceneInfo& scene) { OnSceneLoaded(scene.buildIndex); });
}

void AdManager::onDisable() {
  if (sceneListener_) world().removeSceneLoadedListener(sceneListener_);
  sceneListener_ = 0;
}

void AdManager::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void AdManager::onStart() {
  // Only a launch that starts in the first scene hands over to the menu; a launch straight into
  // a ride keeps the welcome gift for a launch that opens the menu.
  if (world().scene().buildIndex == 0) {
    show(Loading, true);
    LoadFirstScene();
  }
  startScheduling();
}

bool AdManager::isWifi_OR_Data_Availble() const {
  return engine::WebClient::of(world()).reachable(ConfigHost);
}

std::string AdManager::hostUrl(const std::string& pathOrLink) const {
  return engine::resolveUrl(ConfigHost, pathOrLink);
}

void AdManager::LoadFirstScene() {
  engine::Log::info("------- LoadFirstScene");
  show(Loading, false);
  engine::Prefs& prefs = world().prefs();
  if (prefs.hasKey(kGiftKey)) {
    if (!IsMenuLoaded) {
      engine::Log::info("------OpenMenuScene");
      show(Loading, true);
      OpenMenuScene(menuAdImg ? 0.0f : kMenuWait, false);
    }
    return;
  }
  engine::Log::info("------Give welcome gift");
  // Written before the page opens: leaving with the gift open never offers it again.
  prefs.setString(kGiftKey, "true");
  if (WelcomeGiftPage::instance) {
    WelcomeGiftPage::instance->Open();
  } else {
    LoadFirstScene();  // a first scene without the page goes on to the menu
  }
}

void AdManager::OpenMenuScene(float waitTime, bool IsFromXml) { startRoutine(openMenuAfter(waitTime, IsFromXml)); }

engine::Routine AdManager::openMenuAfter(float waitTime, bool IsFromXml) {
  co_await engine::wait(waitTime);
  if (IsMenuLoaded || world().scene().buildIndex != 0) co_return;
  engine::Log::info(std::string("-------- CallToOpenMenuScene IsFromXml=") + boolText(IsFromXml));
  world().loadScene(1);
  IsMenuLoaded = true;
}

void AdManager::OnSceneLoaded(int buildIndex) {
  engine::Log::info("----- OnSceneLoaded mode=Single");
  if (buildIndex != 1) return;
  show(Loading, false);
  if (AdInPages[0] == 1 && menuAdImg && !IsMenuAdOpened && ServiceHooks::openMenuAdPage &&
      ServiceHooks::openMenuAdPage())
    IsMenuAdOpened = true;
}

// ---------------------------------------------------------------------------------------------
// The scheduling half: page actions, rotation, ads, rewarded videos and offers.
// ---------------------------------------------------------------------------------------------

void AdManager::startScheduling() {
  engine::Prefs& prefs = world().prefs();
  SessionCount = prefs.getInt("SessionCount", 0);
  prefs.setInt("SessionCount", SessionCount + 1);
  gameObject().setName("AdManager");
  SetInitialAdIndex();
}

void AdManager::SetInitialAdIndex() {
  engine::Log::info("---- SetInitialAdIndex");
  AdIndexAtRAdsList = -1;
  AdIndexAtVideoRAdsList = -1;
  RotationAdCheckCount = 0;
  setNextInterstitialAdIndex();
  RotationVideoAdCheckCount = 0;
  setNextVideoAdIndex();
}

namespace {
// One search of a rotation list: skips empty slots, but takes at most three steps.
void nextIndex(const std::vector<int>& list, int& position, int& checks) {
  if (list.empty()) return;
  do {
    ++checks;
    ++position;
    if (position >= static_cast<int>(list.size())) position = 0;
  } while (list[static_cast<std::size_t>(position)] == 0 && checks < 3);
}
}  // namespace

void AdManager::setNextInterstitialAdIndex() { nextIndex(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount); }
void AdManager::setNextVideoAdIndex() {
  nextIndex(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount);
}
