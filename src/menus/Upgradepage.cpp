#include "menus/Upgradepage.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"

namespace {

engine::Prefs& store() { return engine::World::current().prefs(); }

}  // namespace

void Upgradepage::Initializedata() {
  engine::Prefs& prefs = store();
  if (!prefs.hasKey(Bikesunlocked)) prefs.setString(Bikesunlocked, kFreshMask);
  if (!prefs.hasKey(Totalcash)) prefs.setInt(Totalcash, 0);
  if (!prefs.hasKey(Totalchallengesunlocked)) prefs.setInt(Totalchallengesunlocked, 1);
  if (!prefs.hasKey(Selecteduserpicindex)) prefs.setInt(Selecteduserpicindex, 0);
}

int Upgradepage::CheckCash() { return store().getInt(Totalcash); }

// One write of the new total: the wallet on file is always either the old or the new value.
void Upgradepage::Addcash(int Cashvalue) { store().setInt(Totalcash, CheckCash() + Cashvalue); }

void Upgradepage::Deductcash(int Cashvalue) { store().setInt(Totalcash, CheckCash() - Cashvalue); }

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

bool Upgradepage::Isbikeunlocked(int indexvalue) {
  const std::string mask = store().getString(Bikesunlocked);
  return indexvalue >= 0 && static_cast<std::size_t>(indexvalue) < mask.size() &&
         mask[static_cast<std::size_t>(indexvalue)] == '1';
}
