#pragma once

// One mission's authored record. Only the target field of its type is used.
struct Missiondata {
  enum Missiontype { Coins = 0, Distance = 1, Overtake = 2, Checkpoint = 3, Stunts = 4 };

  float Missiontime = 60.0f;     // time limit, seconds
  int Cointargetvalue = 0;       // coins to collect
  int Distancevalue = 0;         // distance units to ride (one unit is 4 world units)
  int Overtakevalue = 0;         // heavy vehicles to overtake
  int Checkpointdistance = 0;    // distance units from the start to the checkpoint
  int Noofstunts = 0;            // ramp jumps
  int Missionrewardvalue = 0;    // coins paid on the first completion
  Missiontype Currentmissintype = Coins;
};
