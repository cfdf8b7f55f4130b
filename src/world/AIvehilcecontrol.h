#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody;
}

// The ride's spawner: keeps the road ahead populated with traffic, coin sets and pickup boxes,
// placed by absolute position (the road runs along +z and never moves back). Placement runs on
// repeating timers and only while the player moves faster than 30; nothing is ever destroyed:
// vehicles park themselves in Poolvehicles when left behind and are reused once more than 20
// wait there, coin sets and boxes are made five each and then recycled. A vehicle whose place
// is taken (by one placed a moment before and not yet far enough ahead, or one braking there)
// moves on along its lane to the first place with room, so no two stand inside each other.
class AIvehilcecontrol : public engine::Component {
 public:
  // The spawner of the running ride, set when it is created.
  static inline engine::Ref<AIvehilcecontrol> Obj;
  // Two-way traffic this ride: copied from the menu's choice when the spawner is created.
  static inline bool Istwoway = false;

  std::vector<engine::Ref<engine::GameObject>> Allvehilces;   // every vehicle root ever made
  std::vector<engine::Ref<engine::GameObject>> Coinsets;      // at most 5
  std::vector<engine::Ref<engine::GameObject>> Boosters;      // at most 5
  std::vector<engine::Ref<engine::GameObject>> Poolvehicles;  // parked bodies, filled by the vehicles
  std::vector<int> Vehicleindex;                              // template numbers drawn, never trimmed
  // The body of every vehicle made; the bike freezes and releases them when the ride stops.
  std::vector<engine::Ref<engine::Rigidbody>> Allvehiclesrigidbodies;
  engine::Ref<engine::GameObject> Playerobj;  // the scene's fallback, replaced by the bike at start
  engine::Ref<engine::Rigidbody> Playerrigidbody;
  float Playerposx = 4.0f;  // half-width of one-way placement
  std::array<float, 5> playerposxrandomvalues{-4.0f, -2.0f, 0.0f, 2.0f, 4.0f};  // two-way lanes
  float AIgeneratetime = 1.0f;  // traffic period
  float pos_x = 0.0f, pos_y = 0.0f, pos_z = 0.0f;
  float offsetvalue = 0.0f;  // base distance ahead, fixed at start
  float randomgap = 40.0f;
  float reducetimenow = 0.15f;
  float temppos_x = 0.0f, temppos_y = 0.0f, temppos_z = 0.0f;
  float coinpos_x = 0.0f, coinpos_y = 0.0f, coinpos_z = 0.0f;
  float currentcoinpos_x = 0.0f, currentcoinpos_y = 0.0f, currentcoinpos_z = 0.0f;
  float Boosterpos_x = 0.0f, Boosterpos_y = 0.0f, Boosterpos_z = 0.0f;
  float Boosteraddeddistance = 800.0f;
  bool Stopcreatingcoins = false;
  bool Stopcreatingboosters = false;
  int totalVehiclesInResources = 15;
  int number = 0;

  // Ten vehicles 250 to 700 ahead, each made 0.15 s from now.
  void CreateInitialAIplayers();
  // Traffic tick: one vehicle and one coin set, only while the player moves faster than 30.
  void CheckPlayerspeed();
  // One vehicle ahead: a parked one once more than 20 are parked, else a new one.
  void CreatePlayernow();
  // One coin set 250 ahead: a new one until five exist, then one left 50 behind (if any).
  void Createcoins();
  // Pickup tick (every 5 s): one box while the player moves faster than 30.
  void CheckBoosters();
  // One box ahead: 800 the first time, then 1000-1499; an inactive one once five exist.
  void CreateBoosters();
  // Shortens the traffic period (floor 0.45 s) and the gap (floor 15) and restarts the tick.
  void Moretraffic();
  // Template number for the next new vehicle: a repeat of the history is drawn again, once,
  // while the history holds 15 entries or fewer.
  int GetNumber();
  // Pauses every vehicle's engine and siren, parked ones included; the ride is over.
  void MuteallvehiclesSound();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "AIvehilcecontrol"; }

 protected:
  void onCreate() override;
  void onStart() override;
  void onFrame() override;

 private:
  engine::Routine Delayedcreation(int index);
  float playerZ() const;
  bool playerFasterThan30() const;
  float lateralX();
  // Marks a body placed on the left half in two-way traffic as oncoming; a ramp carrier is
  // kept with the flow and moved to the right half instead. True when x was redrawn.
  bool applyTwoWay(engine::GameObject& body);
  void instantiateVehicle();
  // Moves pos_z on along the lane until `body` (placed there) stands clear of the other
  // vehicles; true when it moved.
  bool makeRoom(const engine::GameObject& body);
  void countActiveBodies();
};
