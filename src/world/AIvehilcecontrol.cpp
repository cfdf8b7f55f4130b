/*
 * Fills the road ahead of the player from three repeating timers: one places traffic and coins,
 * one places boxes and one tightens the traffic over time. Each placement works out a spot from
 * the player's z, keeps it in the pos fields, and either makes a new object or moves an old one
 * there. Vehicles then go through applyTwoWay and makeRoom, which may change pos_x or pos_z, so
 * the transform has to be written again after them. onCreate copies the traffic mode before
 * onStart picks its timings from it.
 */
#include "world/AIvehilcecontrol.h"

#include <algorithm>
#include <string>

#include "menus/Menupage.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "ride/Gamecontrol.h"
#include "ride/RideStats.h"
#include "world/Coinset.h"
#include "world/Laneroom.h"
#include "world/MovingAICar.h"

const engine::Operations& AIvehilcecontrol::operations() const {
  static const engine::Operations ops{
      engine::op("CreateInitialAIplayers", &AIvehilcecontrol::CreateInitialAIplayers),
      engine::op("CheckPlayerspeed", &AIvehilcecontrol::CheckPlayerspeed),
      engine::op("CreatePlayernow", &AIvehilcecontrol::CreatePlayernow),
      engine::op("Createcoins", &AIvehilcecontrol::Createcoins),
      engine::op("CheckBoosters", &AIvehilcecontrol::CheckBoosters),
      engine::op("CreateBoosters", &AIvehilcecontrol::CreateBoosters),
      engine::op("Moretraffic", &AIvehilcecontrol::Moretraffic),
      engine::op("MuteallvehiclesSound", &AIvehilcecontrol::MuteallvehiclesSound),
  };
  return ops;
}

void AIvehilcecontrol::onCreate() {
  Obj = this;
  Istwoway = Menupage::Checkistwoway;
}

void AIvehilcecontrol::onStart() {
  AIgeneratetime = Istwoway ? 0.8f : 1.0f;
  if (Gamecontrol::Obj) Playerobj = &Gamecontrol::Obj->gameObject();
  Playerrigidbody = Playerobj ? Playerobj->getComponent<engine::Rigidbody>() : nullptr;
  // The first tick comes after one second, by which time the code below has set offsetvalue and
  // the two-way gap.
  invokeRepeating("CheckPlayerspeed", 1.0f, AIgeneratetime);
  invokeRepeating("CheckBoosters", 1.0f, 5.0f);
  invokeRepeating("Moretraffic", 1.0f, 60.0f);
  CreateInitialAIplayers();
  if (Istwoway) {
    randomgap = 50.0f;
    reducetimenow = 0.05f;
  }
}

// The keyboard's shortcut for testing heavy traffic.
void AIvehilcecontrol::onFrame() {
  if (world().input().getKeyDown(engine::Key::Space)) Moretraffic();
}

// Without a player object the distances count from z 0.
float AIvehilcecontrol::playerZ() const { return Playerobj ? Playerobj->transform().position().z : 0.0f; }

bool AIvehilcecontrol::playerFasterThan30() const {
  // Measures the whole velocity, not just its forward part. Without a rigidbody the answer is
  // false, so the timers place nothing.
  return Playerrigidbody && glm::length(Playerrigidbody->velocity()) > 30.0f;
}

float AIvehilcecontrol::lateralX() {
  engine::Random& random = world().random();
  // Two-way traffic keeps to the five listed lanes; one-way traffic may stand anywhere between -4
  // and 4.
  if (Istwoway) return playerposxrandomvalues[random.index(playerposxrandomvalues.size())];
  return random.randReal(-Playerposx, Playerposx);
}

bool AIvehilcecontrol::applyTwoWay(engine::GameObject& body) {
  // Only x below 0 is the oncoming side, so of the five lanes -4 and -2 qualify and the middle one
  // at 0 goes with the flow.
  if (!Istwoway || pos_x >= 0.0f) return false;
  auto* car = body.getComponent<MovingAICar>();
  if (car) car->Istwoway = true;
  if (!car || !car->Rampobj) return false;
  car->Istwoway = false;
  // The new x is drawn from the whole right half, not from the lane list. The caller still has to
  // move the object there.
  pos_x = world().random().randReal(0.0f, Playerposx);
  return true;
}

// ------------------------------------------------------------------ vehicles

void AIvehilcecontrol::CreateInitialAIplayers() {
  for (int index = 0; index < 10; ++index) startRoutine(Delayedcreation(index));
  // This is where the last of the ten starting vehicles goes, so the first timed one lands beyond
  // it by randomgap. From a start at z 0 that is 740, or 750 in two-way traffic.
  offsetvalue = playerZ() + 700.0f;
}

engine::Routine AIvehilcecontrol::Delayedcreation(int index) {
  co_await engine::wait(0.15);
  // All ten routines share the pos fields. That works because nothing waits between setting them
  // here and using them in instantiateVehicle. Index 0 gives 250 ahead and index 9 gives 700.
  pos_z = playerZ() + 50.0f * static_cast<float>(index) + 50.0f + 200.0f;
  pos_x = lateralX();
  instantiateVehicle();
}

void AIvehilcecontrol::instantiateVehicle() {
  const int n = GetNumber();
  engine::GameObject* root = world().instantiate("Prefabs/Vehicle" + std::to_string(n), {pos_x, pos_y, pos_z});
  if (!root) return;
  Allvehilces.emplace_back(root);
  ++RideStats::vehiclesInstantiated;
  if (root->transform().childCount() == 0) return;
  // The first child is the moving body and the root only carries it. Rigidbody, traffic direction
  // and clearance all concern the body, while a new vehicle is positioned through its root.
  engine::GameObject& body = root->transform().child(0)->gameObject();
  Allvehiclesrigidbodies.emplace_back(body.getComponent<engine::Rigidbody>());
  // The redrawn x has to reach the transform before makeRoom, which measures the clearance with
  // the body in place.
  if (applyTwoWay(body)) root->transform().setPosition({pos_x, pos_y, pos_z});
  if (makeRoom(body)) root->transform().setPosition({pos_x, pos_y, pos_z});
  countActiveBodies();
}

bool AIvehilcecontrol::makeRoom(const engine::GameObject& body) {
  const float shift = Laneroom::clearance(body, Allvehiclesrigidbodies);
  if (shift <= 0.0f) return false;
  pos_z += shift;
  return true;
}

void AIvehilcecontrol::countActiveBodies() {
  int active = 0;
  for (const auto& body : Allvehiclesrigidbodies)
    if (body && body->gameObject().activeInHierarchy()) ++active;
  // A running maximum. Parked bodies are inactive and do not count, and entries without a
  // rigidbody are skipped.
  RideStats::peakActiveBodies = std::max(RideStats::peakActiveBodies, active);
}

void AIvehilcecontrol::CheckPlayerspeed() {
  if (!playerFasterThan30()) return;
  CreatePlayernow();
  Createcoins();
}

void AIvehilcecontrol::CreatePlayernow() {
  pos_z = playerZ() + randomgap + offsetvalue;
  pos_x = lateralX();
  pos_y = 0.0f;
  if (Poolvehicles.size() > 20) {
    auto parked = std::find_if(Poolvehicles.begin(), Poolvehicles.end(),
                               [](const engine::Ref<engine::GameObject>& o) { return o && !o->activeSelf(); });
    if (parked != Poolvehicles.end()) {
      engine::GameObject& body = **parked;
      // The result can be ignored here because the position is written afterwards anyway, with the
      // new x if there is one.
      applyTwoWay(body);
      const engine::Vec3 at = body.transform().position();
      temppos_x = at.x;
      temppos_y = at.y;
      temppos_z = at.z;
      // A reused body keeps its own height instead of the 0 set above for new vehicles.
      pos_y = temppos_y;
      body.transform().setPosition({pos_x, pos_y, pos_z});
      body.setActive(true);
      if (makeRoom(body)) body.transform().setPosition({pos_x, pos_y, pos_z});
      // Taken out of the pool so that it is not listed as parked while it drives. When the search
      // finds no inactive body, a new vehicle is made below even though the pool is large.
      Poolvehicles.erase(parked);
      countActiveBodies();
      return;
    }
  }
  instantiateVehicle();
}

int AIvehilcecontrol::GetNumber() {
  engine::Random& random = world().random();
  int n = random.randInt(1, totalVehiclesInResources);
  // The size is tested before the new number is added, so the first 16 draws are compared with the
  // history and later ones are not. The second draw is taken as it comes, even if it repeats too.
  if (Vehicleindex.size() <= 15 && std::find(Vehicleindex.begin(), Vehicleindex.end(), n) != Vehicleindex.end())
    n = random.randInt(1, totalVehiclesInResources);
  Vehicleindex.push_back(n);
  number = n;
  return n;
}

void AIvehilcecontrol::Moretraffic() {
  AIgeneratetime = std::clamp(AIgeneratetime - reducetimenow, 0.45f, 1.0f);
  randomgap = std::clamp(randomgap - 5.0f, 15.0f, 50.0f);
  // Without the cancel the old tick would go on beside the new one. One-way periods run 1.0, 0.85,
  // 0.70, 0.55 and then stay at 0.45.
  cancelInvoke("CheckPlayerspeed");
  invokeRepeating("CheckPlayerspeed", 1.0f, AIgeneratetime);
}

void AIvehilcecontrol::MuteallvehiclesSound() {
  for (const auto& root : Allvehilces) {
    if (!root || root->transform().childCount() == 0) continue;
    if (auto* car = root->transform().child(0)->gameObject().getComponent<MovingAICar>()) car->Muteallsounds();
  }
  for (const auto& body : Poolvehicles)
    if (body)
      if (auto* car = body->getComponent<MovingAICar>()) car->Muteallsounds();
}

// ------------------------------------------------------------------ coins and boxes

void AIvehilcecontrol::Createcoins() {
  coinpos_z = playerZ() + 250.0f;
  coinpos_x = world().random().randReal(-4.0f, 4.0f);
  const engine::Vec3 at{coinpos_x, coinpos_y, coinpos_z};
  if (!world().hasTemplate("Coinset")) return;  // a ride without pickups (tests, soak runs)
  if (!Stopcreatingcoins) {
    if (engine::GameObject* set = world().instantiate("Coinset", at)) Coinsets.emplace_back(set);
    if (Coinsets.size() > 4) Stopcreatingcoins = true;
    return;
  }
  // With the player at z 1000 the new place is 1250 and the limit 950, so a set at 940 is moved
  // and one at 960 stays. One set is moved per call, and none if all are still too near.
  const float behind = playerZ() - 50.0f;
  for (const auto& set : Coinsets) {
    if (!set) continue;
    const engine::Vec3 current = set->transform().position();
    currentcoinpos_x = current.x;
    currentcoinpos_y = current.y;
    currentcoinpos_z = current.z;
    if (currentcoinpos_z < behind) {
      set->transform().setPosition(at);
      if (auto* coins = set->getComponent<Coinset>()) coins->Resetelements();
      return;
    }
  }
}

void AIvehilcecontrol::CheckBoosters() {
  if (playerFasterThan30()) CreateBoosters();
}

void AIvehilcecontrol::CreateBoosters() {
  // Uses the distance drawn by the previous call, then draws the one for the next. That draw is
  // made even if no box can be placed.
  Boosterpos_z = playerZ() + Boosteraddeddistance;
  Boosteraddeddistance = static_cast<float>(world().random().randInt(1000, 1499));
  Boosterpos_x = world().random().randReal(-4.0f, 4.0f);
  Boosterpos_y = 1.0f;
  const engine::Vec3 at{Boosterpos_x, Boosterpos_y, Boosterpos_z};
  if (!world().hasTemplate("Booster")) return;
  if (!Stopcreatingboosters) {
    if (engine::GameObject* box = world().instantiate("Booster", at)) Boosters.emplace_back(box);
    if (Boosters.size() > 4) Stopcreatingboosters = true;
    return;
  }
  for (const auto& box : Boosters) {
    // Boxes are reused by being inactive, not by lying behind the player. While all five are
    // active, the call places nothing.
    if (!box || box->activeSelf()) continue;
    box->transform().setPosition(at);
    box->setActive(true);
    return;
  }
}
