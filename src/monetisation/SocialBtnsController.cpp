/*
 * Picks which follow button the panel shows and hands a press, with its reward, to AdManager.
 * Enabling the panel writes the reward amounts and runs a search, which hides the four buttons,
 * reads the stored turn and shows the first network from there whose used flag is still "false".
 * The turn moves on when a button is shown, not when it is pressed, so the search after a press
 * starts at the next network.
 */
#include "monetisation/SocialBtnsController.h"

#include "monetisation/AdManager.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

namespace {
constexpr const char* kTurnKey = "ScocialBtnType";
}

void SocialBtnsController::onCreate() { instance = this; }

void SocialBtnsController::onDestroy() {
  // A newer panel may have taken over instance by now, and its reference must stay.
  if (instance.get() == this) instance = nullptr;
}

void SocialBtnsController::onEnable() { Open(); }

engine::GameObject* SocialBtnsController::button(int position) const {
  const engine::Ref<engine::GameObject>* buttons[] = {&FacebookBtn, &YoutubeBtn, &TwitterBtn, &InstagramBtn};
  return position >= 0 && position < 4 ? buttons[position]->get() : nullptr;
}

int SocialBtnsController::shownButton() const {
  for (int i = 0; i < 4; ++i)
    if (button(i) && button(i)->activeSelf()) return i;
  return -1;
}

void SocialBtnsController::Open() {
  if (!gameObject().activeSelf()) gameObject().setActive(true);  // enabling runs Open again
  const std::pair<engine::Text*, int> coins[] = {{FBCoinsTxt.get(), FBRewardCoins},
                                                 {YoutubeCoinsTxt.get(), YoutubeRewardCoins},
                                                 {TwitterCoinsTxt.get(), TwitterRewardCoins},
                                                 {InstagramCoinsTxt.get(), InstagramRewardCoins}};
  for (const auto& [text, amount] : coins)
    if (text) text->setText(std::to_string(amount));
  BtnType = world().prefs().getInt(kTurnKey, 0);
  search();
}

void SocialBtnsController::search() {
  engine::Prefs& prefs = world().prefs();
  for (int i = 0; i < 4; ++i)
    if (button(i)) button(i)->setActive(false);
  IsFoundPossibility = false;
  bool anyLeft = false;
  // A flag that was never stored reads as "false", so a new player has all four networks left.
  for (const char* key : kUsedKeys) anyLeft = anyLeft || prefs.getString(key, "false") == "false";
  if (!anyLeft) return;
  BtnType = prefs.getInt(kTurnKey, 0);
  // A stored turn outside 0..3 (4 after Instagram showed) starts again at Facebook.
  for (int tries = 0; tries < 5 && !IsFoundPossibility; ++tries) {
    // With a stored turn of 3, Instagram used and Facebook not, the first pass stores 0 and the
    // second shows Facebook and stores 1. Each pass tests one network, so five are enough to reach
    // any of the four.
    if (BtnType < 0 || BtnType > 3) BtnType = 0;
    if (prefs.getString(kUsedKeys[BtnType], "false") == "false") {
      if (engine::GameObject* b = button(BtnType)) b->setActive(true);
      IsFoundPossibility = true;
      prefs.setInt(kTurnKey, BtnType + 1);
    } else {
      BtnType = BtnType + 1 > 3 ? 0 : BtnType + 1;
      prefs.setInt(kTurnKey, BtnType);
    }
  }
}

void SocialBtnsController::Close() { gameObject().setActive(false); }

// The stored turn already points past Facebook, so the search moves on even if the used flag is
// not set yet. Facebook can come round again while its flag reads "false".
void SocialBtnsController::FacebookBtnClick() {
  if (AdManager::instance) AdManager::instance->FBLike(FBRewardCoins);
  search();
}
void SocialBtnsController::YoutubeBtnClick() {
  if (AdManager::instance) AdManager::instance->YoutubeSubscribe(YoutubeRewardCoins);
  search();
}
void SocialBtnsController::TwitterBtnClick() {
  if (AdManager::instance) AdManager::instance->TwitterFollow(TwitterRewardCoins);
  search();
}
void SocialBtnsController::InstagramBtnClick() {
  if (AdManager::instance) AdManager::instance->InstagramFollow(InstagramRewardCoins);
  search();
}

const engine::Operations& SocialBtnsController::operations() const {
  static const engine::Operations ops{
      engine::op("FacebookBtnClick", &SocialBtnsController::FacebookBtnClick),
      engine::op("YoutubeBtnClick", &SocialBtnsController::YoutubeBtnClick),
      engine::op("TwitterBtnClick", &SocialBtnsController::TwitterBtnClick),
      engine::op("InstagramBtnClick", &SocialBtnsController::InstagramBtnClick),
  };
  return ops;
}
