/*
 * Checks the balance of the mission table: for each type from 0 to 4, three missions with strictly
 * rising targets, and rewards that rise strictly in table order across the types.
 */
#include <gtest/gtest.h>

#include "content/Missions.h"

namespace {
int target(const Missiondata& m) {
  switch (m.Currentmissintype) {
    case Missiondata::Coins: return m.Cointargetvalue;
    case Missiondata::Distance: return m.Distancevalue;
    case Missiondata::Overtake: return m.Overtakevalue;
    case Missiondata::Checkpoint: return m.Checkpointdistance;
    case Missiondata::Stunts: return m.Noofstunts;
  }
  // A mission that matches no case gives 0, which the ramp check refuses because `last` starts at
  // 0.
  return 0;
}
}  // namespace

TEST(Missions, EveryTypeRampsUpAndDistancesAreReachableInTime) {
  const auto& all = content::missions();
  for (int type = 0; type <= 4; ++type) {
    int last = 0, count = 0;
    for (const Missiondata& m : all) {
      if (m.Currentmissintype != type) continue;
      EXPECT_GT(target(m), last) << "type " << type;
      last = target(m);
      ++count;
    }
    EXPECT_EQ(count, 3) << "type " << type;
  }
  int lastReward = 0;
  for (const Missiondata& m : all) {
    EXPECT_GT(m.Missionrewardvalue, lastReward);
    lastReward = m.Missionrewardvalue;
    const bool distance = m.Currentmissintype == Missiondata::Distance ||
                          m.Currentmissintype == Missiondata::Checkpoint;
    // At the cap of 50 units/s (12.5 distance units a second) with room to spare.
    if (distance) {
      // A target of 500 takes 40 s at the cap, so its Missiontime must be above about 47 s (40 /
      // 0.85).
      EXPECT_LT(target(m) / 12.5f, m.Missiontime * 0.85f) << target(m);
    }
  }
}
