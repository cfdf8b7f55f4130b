#include "content/Missions.h"

namespace content {

namespace {

// Time, target and reward of one mission; the target goes into the field its type reads.
constexpr Missiondata make(Missiondata::Missiontype type, float seconds, int target, int reward) {
  Missiondata m;
  m.Missiontime = seconds;
  m.Missionrewardvalue = reward;
  m.Currentmissintype = type;
  switch (type) {
    case Missiondata::Coins: m.Cointargetvalue = target; break;
    case Missiondata::Distance: m.Distancevalue = target; break;
    case Missiondata::Overtake: m.Overtakevalue = target; break;
    case Missiondata::Checkpoint: m.Checkpointdistance = target; break;
    case Missiondata::Stunts: m.Noofstunts = target; break;
  }
  return m;
}

// A rider at the cap of 50 units/s covers 12.5 distance units a second; the times below leave
// a good rider a margin of roughly a third over riding flat out, less in the late missions.
constexpr std::array<Missiondata, 15> kMissions = {
    // one-way traffic
    make(Missiondata::Distance, 60.0f, 400, 300),     // 1
    make(Missiondata::Coins, 75.0f, 30, 350),         // 2
    make(Missiondata::Overtake, 75.0f, 5, 400),       // 3
    make(Missiondata::Checkpoint, 90.0f, 700, 450),   // 4
    make(Missiondata::Stunts, 90.0f, 2, 500),         // 5
    // two-way traffic
    make(Missiondata::Distance, 90.0f, 700, 600),     // 6
    make(Missiondata::Coins, 90.0f, 45, 650),         // 7
    make(Missiondata::Overtake, 90.0f, 8, 700),       // 8
    make(Missiondata::Checkpoint, 100.0f, 1000, 750), // 9
    make(Missiondata::Stunts, 100.0f, 3, 800),        // 10
    make(Missiondata::Distance, 110.0f, 1100, 900),   // 11
    make(Missiondata::Coins, 110.0f, 70, 950),        // 12
    make(Missiondata::Overtake, 110.0f, 12, 1000),    // 13
    make(Missiondata::Checkpoint, 120.0f, 1250, 1100),// 14
    make(Missiondata::Stunts, 120.0f, 5, 1500),       // 15
};

}  // namespace

const std::array<Missiondata, 15>& missions() { return kMissions; }

}  // namespace content
