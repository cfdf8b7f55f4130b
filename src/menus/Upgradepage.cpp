/*
 * Keeps the wallet and the bike unlocks in the store, and runs the garage page where bikes are
 * browsed, bought and taken to a race. Bikeindexvalue ties the page together: the arrows change
 * it, CheckBikes() redraws buttons, price and bars from it, and onAfterFrame() slides the carousel
 * towards it. Money passes through CheckCash(), Addcash() and Deductcash(), so the limits on the
 * wallet hold in one place. Leaving goes either to another page after a short hand-over or,
 * through Playbuttonclicked(), to the "Ingame" scene.
 */
#include "menus/Upgradepage.h"

#include "monetisation/AdManager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "menus/Daynightmodeselection.h"
#include "menus/Menupage.h"
#include "menus/Missionselectionpage.h"
#include "menus/Modeselectionpage.h"
#include "menus/Storepage.h"
#include "menus/StoreRequest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Goes through the current world, not a component's world(), so the wallet and unlock functions
// need no garage page to reach the store.
engine::Prefs& store() { return engine::World::current().prefs(); }

}  // namespace

// Each default is written only when its key is absent, so calling this again leaves progress as it
// is. Username gets no default, because Profilepage takes the key's presence to mean that the
// player has a name.
void Upgradepage::Initializedata() {
  engine::Prefs& prefs = store();
  if (!prefs.hasKey(Bikesunlocked)) prefs.setString(Bikesunlocked, kFreshMask);
  if (!prefs.hasKey(Totalcash)) prefs.setInt(Totalcash, 0);
  if (!prefs.hasKey(Totalchallengesunlocked)) prefs.setInt(Totalchallengesunlocked, 1);
  if (!prefs.hasKey(Selecteduserpicindex)) prefs.setInt(Selecteduserpicindex, 0);
}

// Returns a balance that is never negative; a negative one is also overwritten in the store, so
// the error is not logged again on the next read.
int Upgradepage::CheckCash() {
  const int stored = store().getInt(Totalcash);
  if (stored >= 0) return stored;
  // Nothing of the game makes a debt; a value below 0 came from elsewhere and is mended.
  engine::Log::error("Upgradepage: the stored wallet was below 0; it counts as 0");
  store().setInt(Totalcash, 0);
  return 0;
}

namespace {

// The wallet stays within 0 .. the largest int whatever is added or taken.
int clampedWallet(long long sum) { return static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX)); }

}  // namespace

// One write of the new total: the wallet on file is always either the old or the new value.
void Upgradepage::Addcash(int Cashvalue) {
  // The sum is made in long long because an int could overflow: 2147483000 + 1000 is 2147484000,
  // which is then held to 2147483647.
  store().setInt(Totalcash, clampedWallet(static_cast<long long>(CheckCash()) + Cashvalue));
}

// Takes what there is and does not report a shortfall: 300 less 500 leaves 0. A caller that must
// refuse a sale has to compare with CheckCash() first, as Purchasebikenow() does.
void Upgradepage::Deductcash(int Cashvalue) {
  store().setInt(Totalcash, clampedWallet(static_cast<long long>(CheckCash()) - Cashvalue));
}

// Changes one character and writes the whole mask back, so other bikes keep their state. A stored
// "1" asked to unlock index 2 is first padded with zeros and then starts "101".
void Upgradepage::Unlockbikenow(int indexvalue) {
  if (indexvalue < 0 || indexvalue >= kMaskLength) {
    engine::Log::error("Unlockbikenow: no bike at " + std::to_string(indexvalue));
    return;
  }
  std::string mask = store().getString(Bikesunlocked, kFreshMask);
  // Readers go by position, so the mask is always written at full length.
  mask.resize(kMaskLength, '0');
  mask[static_cast<std::size_t>(indexvalue)] = '1';
  store().setString(Bikesunlocked, mask);
}

// An index outside the stored mask, negative or past its end, counts as locked, so a short mask
// needs no repair before reading.
bool Upgradepage::Isbikeunlocked(int indexvalue) {
  const std::string mask = store().getString(Bikesunlocked);
  return indexvalue >= 0 && static_cast<std::size_t>(indexvalue) < mask.size() &&
         mask[static_cast<std::size_t>(indexvalue)] == '1';
}

// --- the garage page ---

namespace {

void show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

}  // namespace

const engine::Operations& Upgradepage::operations() const {
  static const engine::Operations ops{
      engine::op("Upgradeup", &Upgradepage::Upgradeup),
      engine::op("UpgradeDown", &Upgradepage::UpgradeDown),
      engine::op("Nextbuttonclicked", &Upgradepage::Nextbuttonclicked),
      engine::op("Prevbuttonclicked", &Upgradepage::Prevbuttonclicked),
      engine::op("Purchasebikenow", &Upgradepage::Purchasebikenow),
      engine::op("Playbuttonclicked", &Upgradepage::Playbuttonclicked),
      engine::op("ShowStorenow", &Upgradepage::ShowStorenow),
      engine::op("ShowMenunow", &Upgradepage::ShowMenunow),
      engine::op("Backbuttonclicked", &Upgradepage::Backbuttonclicked),
      engine::op("CheckBikes", &Upgradepage::CheckBikes),
      engine::op("CheckCashfunc", &Upgradepage::CheckCashfunc),
      engine::op("Closepopup", &Upgradepage::Closepopup),
      engine::op("Disablenow", &Upgradepage::Disablenow),
      engine::op("Gotoscene", &Upgradepage::Gotoscene),
      engine::op("ShuffleAIpics", &Upgradepage::ShuffleAIpics),
  };
  return ops;
}

// Obj is set before the page hides itself, so other pages can find the garage while it is closed.
void Upgradepage::onCreate() {
  Obj = this;
  hidePage();
  show(Upgradecam, false);
}

void Upgradepage::setMenuBackground(bool shown) {
  if (Menupage::Obj && Menupage::Obj->Bgimage) Menupage::Obj->Bgimage->gameObject().setActive(shown);
}

// Opens the page together with its 3D side: the bikes and their camera come on and the menu's
// background image goes off. The bike and cash widgets are redrawn because either may have changed
// since the last showing.
void Upgradepage::Upgradeup() {
  show(Allbikesobj, true);
  pageUp();
  show(Upgradecam, true);
  CheckBikes();
  CheckCashfunc();
  setMenuBackground(false);
  if (Menupage::IsMultiplayer) show(Loginscreen, true);
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::Upgrade, 1, 0);
}

// Leaves the camera and the menu background alone; Disablenow() is what switches those back.
void Upgradepage::UpgradeDown() {
  show(Allbikesobj, false);
  pageDown();
  show(Loginscreen, false);
}

void Upgradepage::Closepopup() { closePopup(); }

void Upgradepage::Disablenow() {
  show(Upgradecam, false);
  hidePage();
  setMenuBackground(true);
}

// Bike n sits at x = -(n + 1) * kCarouselSpacing, and each frame covers a share of the remaining
// way, so the slide starts fast and slows down. A frame of 0.02 s covers 10 percent. From 0.2 s on
// the share is held at 1, or a long frame would overshoot the bike. Only x changes; y and z are
// read back as they were.
void Upgradepage::onAfterFrame() {
  if (Allbikesobj) {
    engine::Transform& carousel = Allbikesobj->transform();
    pos_ = carousel.position();
    const float targetX = -kCarouselSpacing - kCarouselSpacing * static_cast<float>(Bikeindexvalue);
    const float share = std::min(1.0f, 5.0f * world().clock().deltaTime());
    pos_.x += (targetX - pos_.x) * share;
    carousel.setPosition(pos_);
  }
  if (Camobj && Camlookobj) Camobj->transform().lookAt(Camlookobj->transform().position());
}

void Upgradepage::CheckBikes() {
  // A negative index is raised to 0 before the cast, which would otherwise turn it into a huge
  // position.
  const auto i = static_cast<std::size_t>(std::max(0, Bikeindexvalue));
  show(Buytbutton, false);
  show(Playbutton, false);
  if (Isbikeunlocked(Bikeindexvalue)) {
    show(Playbutton, true);
  } else {
    show(Buytbutton, true);
    // The price and the bars are skipped for a bike that has no entry in their lists, leaving what
    // was shown before.
    if (_Pricetext && i < Bikescosts.size()) _Pricetext->setText(std::to_string(Bikescosts[i]));
  }
  if (i < Upgradevehicles.size()) {
    const Vehicles& bars = Upgradevehicles[i];
    if (Assignsuspension) Assignsuspension->setFillAmount(bars.Suspension);
    if (Assignspeed) Assignspeed->setFillAmount(bars.Speed);
    if (AssignPower) AssignPower->setFillAmount(bars.Powerr);
  }
  // Both arrows opaque, then the end of the list half transparent; both stay pressable.
  if (Previousbutton && Nextbutton) {
    // Both arrows take the previous button's colour, so a separate tint on the next button would
    // be lost here.
    col_ = Previousbutton->colour();
    col_.a = 1.0f;
    Previousbutton->setColour(col_);
    Nextbutton->setColour(col_);
    if (Bikeindexvalue <= 0) Previousbutton->setAlpha(0.5f);
    if (Bikeindexvalue >= kMaskLength - 1) Nextbutton->setAlpha(0.5f);
  }
}

void Upgradepage::CheckCashfunc() {
  if (Availablecahtext) Availablecahtext->setText(std::to_string(CheckCash()));
}

// Stops at the last bike that has a price and does not wrap; the redraw runs even when nothing
// moved.
void Upgradepage::Nextbuttonclicked() {
  if (Bikeindexvalue < static_cast<int>(Bikescosts.size()) - 1) ++Bikeindexvalue;
  CheckBikes();
}

void Upgradepage::Prevbuttonclicked() {
  if (Bikeindexvalue > 0) --Bikeindexvalue;
  CheckBikes();
}

void Upgradepage::Purchasebikenow() {
  // A negative index becomes a huge number in this cast and fails the size check, so nothing is
  // bought.
  const auto i = static_cast<std::size_t>(Bikeindexvalue);
  if (i < Bikescosts.size()) {
    const int price = Bikescosts[i];
    if (CheckCash() < price) {
      engine::Log::info("Load in app now");
      // Too few coins leads to the real store instead: product 1 of the one-time list, all bikes.
      StoreRequest::BuyItem(1, true);
    } else {
      // The bike and its price in one commit: a crash never gives a free bike or takes coins for none.
      store().atomically([&] {
        Unlockbikenow(Bikeindexvalue);
        Deductcash(price);
      });
      CheckBikes();
    }
  }
  CheckBikes();
  CheckCashfunc();
}

// Hides the page directly, without the closing movement, since a loading screen takes its place.
// Both branches end in Gotoscene() after a wait; multiplayer draws a random one and fills it with
// a search for opponents.
void Upgradepage::Playbuttonclicked() {
  show(Upgradecam, false);
  hidePage();
  if (Menupage::IsMultiplayer) {
    show(Multiplayerloadingset, true);
    const engine::Prefs& prefs = world().prefs();
    // A picture index from the store that fits no picture shows the first one.
    const int pic = prefs.getInt(Selecteduserpicindex);
    if (Playerimg && !Alluserimgs.empty())
      Playerimg->setSprite(Alluserimgs[pic >= 0 && pic < static_cast<int>(Alluserimgs.size())
                                           ? static_cast<std::size_t>(pic)
                                           : 0]);
    if (Playername) Playername->setText(prefs.getString(Username));
    timevalue_ = world().random().randReal(kSearchShortest, kSearchLongest);
    // Invoked by name, so the string has to match the entry in operations().
    invoke("Gotoscene", timevalue_);
    ShuffleAIpics();
  } else {
    show(Loadingset, true);
    invoke("Gotoscene", kLoadingWait);
  }
}

// Shows a random opponent picture and name, drawn independently, then queues itself again, so the
// faces keep changing while the wait for Gotoscene() runs.
void Upgradepage::ShuffleAIpics() {
  engine::Random& random = world().random();
  if (AIplayerimg && !Alluserimgs.empty()) AIplayerimg->setSprite(random.pick(Alluserimgs));
  if (AIplayername && !Alluernames.empty()) AIplayername->setText(random.pick(Alluernames));
  invoke("ShuffleAIpics", kShuffleEvery);
}

void Upgradepage::Gotoscene() { world().loadScene("Ingame"); }

// The store opens only after kHandOver, which leaves the garage time to go down first;
// ShowMenunow() and backTo() work the same way.
void Upgradepage::ShowStorenow() {
  UpgradeDown();
  openLater(Storepage::Obj.get(), "Storeup", kHandOver);
}

void Upgradepage::ShowMenunow() {
  UpgradeDown();
  openLater(Menupage::Obj.get(), "Menupageup", kHandOver);
}

void Upgradepage::backTo(engine::Component* page, std::string_view operation) {
  UpgradeDown();
  openLater(page, operation, kHandOver);
}

// The Menupage flags tell which page to return to; with none of them set the press does nothing.
void Upgradepage::Backbuttonclicked() {
  if (Menupage::IsFromChallengespage) backTo(Missionselectionpage::Obj.get(), "Missionselectionup");
  if (Menupage::IsFromDayNightmodepage) backTo(Daynightmodeselection::Obj.get(), "Daynightpopup");
  if (Menupage::IsMultiplayer) backTo(Modeselectionpage::Obj.get(), "Modeselectionup");
}
