#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "menus/PageBase.h"
#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The garage page: the last stop before every ride. It shows the bikes one at a time on a
// sliding carousel with three display bars, the price or the play button and the coin
// balance; bikes are bought with coins, and play starts the ride after a loading wait (or a
// simulated opponent search before a race).
// Its static accessors own the player's saved progress (wallet, bikes owned, missions open)
// and work from any scene: they read and write the world's store directly.
class Upgradepage : public PageBase {
 public:
  static inline engine::Ref<Upgradepage> Obj;
  static inline int Bikeindexvalue = 0;  // the chosen bike, 0-based in garage order; run only

  // The display bars of one bike, fill amounts 0..1.
  struct Vehicles {
    float Suspension = 0.0f;
    float Speed = 0.0f;
    float Powerr = 0.0f;
  };

  static constexpr float kLoadingWait = 6.0f;       // free rides and missions
  static constexpr float kSearchShortest = 5.0f;    // the race's opponent search
  static constexpr float kSearchLongest = 15.0f;
  static constexpr float kShuffleEvery = 0.1f;
  static constexpr float kCarouselSpacing = 10.0f;  // bike i rests at local x = 10 (i + 1)

  // Store keys used in more than one place. The stored texts are a file format: never change them.
  static constexpr std::string_view Bikesunlocked = "Carsunlocked";
  static constexpr std::string_view Totalcash = "CarsTotalcash";
  static constexpr std::string_view Totalchallengesunlocked = "CarsTotalchallengesunlocked";
  static constexpr std::string_view Selecteduserpicindex = "CarsSelecteduserpicindex";
  static constexpr std::string_view Username = "CarsUsername";

  // The bikes mask: one "1" (owned) or "0" per bike in garage order, always all of them.
  static constexpr int kMaskLength = 15;
  static constexpr std::string_view kFreshMask = "100000000000000";

  // Creates the four progress keys that are missing; never touches an existing one.
  static void Initializedata();
  // The wallet; 0 when missing. A stored value below 0 counts as 0 and is mended (and logged).
  static int CheckCash();
  // Sums stop at the largest int rather than wrap, and never go below 0.
  static void Addcash(int Cashvalue);
  // Takes coins, never below 0. The garage checks the balance first.
  static void Deductcash(int Cashvalue);
  // Marks bike indexvalue owned. An index outside the garage changes nothing.
  static void Unlockbikenow(int indexvalue);
  // Whether bike indexvalue is owned according to the stored mask.
  static bool Isbikeunlocked(int indexvalue);

  // Authored scene content.
  engine::Ref<engine::GameObject> Upgradecam;  // the garage camera, shown while the garage is open
  engine::Ref<engine::GameObject> Buytbutton;
  engine::Ref<engine::GameObject> Playbutton;
  engine::Ref<engine::GameObject> Loadingset;
  engine::Ref<engine::GameObject> Multiplayerloadingset;
  std::vector<int> Bikescosts;  // coins, in mask order
  engine::Ref<engine::Text> _Pricetext;
  engine::Ref<engine::Text> Availablecahtext;
  engine::Ref<engine::GameObject> Allbikesobj;
  engine::Ref<engine::GameObject> Unlockallbutton;
  engine::Ref<engine::GameObject> Camobj;
  engine::Ref<engine::GameObject> Camlookobj;
  std::vector<engine::Sprite> Alluserimgs;
  std::vector<std::string> Alluernames;
  engine::Ref<engine::Image> Playerimg;
  engine::Ref<engine::Image> AIplayerimg;
  engine::Ref<engine::Text> Playername;
  engine::Ref<engine::Text> AIplayername;
  engine::Ref<engine::GameObject> Loginscreen;
  engine::Ref<engine::Image> Assignspeed;
  engine::Ref<engine::Image> Assignsuspension;
  engine::Ref<engine::Image> AssignPower;
  engine::Ref<engine::Image> Nextbutton;
  engine::Ref<engine::Image> Previousbutton;
  std::vector<Vehicles> Upgradevehicles;

  void Upgradeup();
  void UpgradeDown();
  void Nextbuttonclicked();
  void Prevbuttonclicked();
  // Buys the selected bike with coins, or asks the store for every bike when short.
  void Purchasebikenow();
  void Playbuttonclicked();
  void ShowStorenow();
  void ShowMenunow();
  // Back to the page the garage was opened from, as the mode flags tell.
  void Backbuttonclicked();
  void CheckBikes();
  void CheckCashfunc();
  void Closepopup();
  void Disablenow();
  void Gotoscene();
  void ShuffleAIpics();

  // The opponent search's length of the current race, once play was pressed.
  float searchSeconds() const { return timevalue_; }

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "Upgradepage"; }

 protected:
  void onCreate() override;
  void onAfterFrame() override;

 private:
  void backTo(engine::Component* page, std::string_view operation);
  void setMenuBackground(bool shown);

  engine::Vec3 pos_{0.0f};
  float timevalue_ = 0.0f;
  engine::Vec4 col_{1.0f};
};
