#pragma once

#include <string_view>

#include "platform/core/Component.h"

// The garage page. Its static accessors own the player's saved progress (wallet, bikes owned,
// missions open) and work from any scene: they read and write the world's store directly.
class Upgradepage : public engine::Component {
 public:
  static inline int Bikeindexvalue = 0;  // the chosen bike, 0-based in garage order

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
  // The wallet; 0 when missing.
  static int CheckCash();
  static void Addcash(int Cashvalue);
  // Takes coins without looking at the balance: the caller checks first.
  static void Deductcash(int Cashvalue);
  // Marks bike indexvalue owned. An index outside the garage changes nothing.
  static void Unlockbikenow(int indexvalue);
  // Whether bike indexvalue is owned according to the stored mask.
  static bool Isbikeunlocked(int indexvalue);

  std::string_view typeName() const override { return "Upgradepage"; }
};
