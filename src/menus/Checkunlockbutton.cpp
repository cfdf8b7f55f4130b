/*
 * Reads the saved unlock state and switches its own object off past a limit.
 */
#include "menus/Checkunlockbutton.h"

#include <algorithm>
#include <string>

#include "menus/Upgradepage.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"

const engine::Operations& Checkunlockbutton::operations() const {
  static const engine::Operations ops{engine::op("Checkbuttonstatus", &Checkunlockbutton::Checkbuttonstatus)};
  return ops;
}

void Checkunlockbutton::Checkbuttonstatus() {
  const engine::Prefs& prefs = world().prefs();
  if (Currentbuttonstatus == 0) {
    const std::string mask = prefs.getString(Upgradepage::Bikesunlocked);
    // The mask holds a '1' for each owned bike, in any position: "1101111111" counts 9 and hides
    // the button.
    if (std::count(mask.begin(), mask.end(), '1') >= 9) gameObject().setActive(false);
  } else if (Currentbuttonstatus == 1) {
    // 14 open missions still show the button; 15 hide it.
    if (prefs.getInt(Upgradepage::Totalchallengesunlocked) > 14) gameObject().setActive(false);
  }
}
