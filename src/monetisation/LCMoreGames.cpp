/*
 * Shows one promoted game at a time from pictures and links that AdManager holds. The list is
 * built once every picture is there, either through the createMGList hook or by catchUp, which
 * runs at creation and again at each Open. Open hides all entries and lets SetMGList switch on the
 * next in turn. The turn is stored in prefs, while MgListCount limits how far it goes before
 * wrapping.
 */
#include "monetisation/LCMoreGames.h"

#include "monetisation/AdManager.h"
#include "monetisation/ServiceHooks.h"
#include "platform/core/World.h"
#include "platform/host/HostService.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"

void LCMoreGames::onCreate() {
  instance = this;
  IsCreatedMGList = false;
  gameObject().setActive(false);
  // The hooks hold a Ref and test it on each call, because they are static and can outlive this
  // object.
  ServiceHooks::isMGListBuilt = [self = engine::Ref<LCMoreGames>(this)] { return self && self->IsCreatedMGList; };
  ServiceHooks::createMGList = [self = engine::Ref<LCMoreGames>(this)](int count) {
    if (self) self->CreateMGList(count);
  };
  catchUp();
}

// The pictures may all have arrived before this scene did, when nobody was there to hear it.
void LCMoreGames::catchUp() {
  if (IsCreatedMGList || !AdManager::instance || AdManager::instance->MgImgList.empty()) return;
  // One picture still missing puts the build off; a later Open tries again.
  for (const auto& picture : AdManager::instance->MgImgList)
    if (!picture) return;
  CreateMGList(static_cast<int>(AdManager::instance->MgImgList.size()));
}

void LCMoreGames::onDestroy() {
  // If a newer strip has already taken over instance, the hooks are its own and must not be
  // cleared here.
  if (instance.get() != this) return;
  instance = nullptr;
  ServiceHooks::isMGListBuilt = {};
  ServiceHooks::createMGList = {};
}

void LCMoreGames::CreateMGList(int count) {
  MgListCount = count;
  IsCreatedMGList = true;
  if (!AdManager::instance) return;
  const auto& pictures = AdManager::instance->MgImgList;
  // Stops at the shorter of the two lists, so surplus pictures or entries are left alone.
  for (std::size_t i = 0; i < pictures.size() && i < MGList.size(); ++i)
    if (MGList[i])
      if (auto* image = MGList[i]->getComponent<engine::Image>()) {
        image->setSprite(engine::Sprite{pictures[i], {}});
        image->setColour({1, 1, 1, 1});
      }
}

void LCMoreGames::Open() {
  if (!AdManager::instance || AdManager::instance->MgImgList.empty()) return;
  catchUp();
  gameObject().setActive(true);
  // Clears the entry left on by the previous opening, since SetMGList only switches one on.
  for (const auto& entry : MGList)
    if (entry) entry->setActive(false);
  SetMGList();
}

void LCMoreGames::SetMGList() {
  if (MGList.empty()) return;
  engine::Prefs& prefs = world().prefs();
  int n = prefs.getInt("LastShownMGIndex", -1) + 1;
  // With nothing stored, -1 + 1 starts at entry 0. With three games, a stored 2 gives 3, which
  // wraps to 0. The check against MGList also covers a scene with fewer entries than pictures.
  if (n < 0 || n >= MgListCount || n >= static_cast<int>(MGList.size())) n = 0;
  if (MGList[static_cast<std::size_t>(n)]) MGList[static_cast<std::size_t>(n)]->setActive(true);
  prefs.setInt("LastShownMGIndex", n);
}

int LCMoreGames::shownEntry() const {
  if (!gameObject().activeInHierarchy()) return -1;
  for (std::size_t i = 0; i < MGList.size(); ++i)
    if (MGList[i] && MGList[i]->activeSelf()) return static_cast<int>(i);
  return -1;
}

void LCMoreGames::MGBtnClick(int index) {
  if (!AdManager::instance) return;
  const auto& links = AdManager::instance->MgLinkToList;
  // The index comes from the button's binding, so it is checked against the links actually loaded.
  if (index >= 0 && static_cast<std::size_t>(index) < links.size())
    engine::HostService::of(world()).openLink(links[static_cast<std::size_t>(index)]);
}

void LCMoreGames::Close() { gameObject().setActive(false); }

const engine::Operations& LCMoreGames::operations() const {
  static const engine::Operations ops{engine::op("MGBtnClick", &LCMoreGames::MGBtnClick),
                                      engine::op("Close", &LCMoreGames::Close)};
  return ops;
}
