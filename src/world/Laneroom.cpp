/*
 * Measures vehicles as flat rectangles on the road and works out how far a new one must move
 * forward to be clear of the rest. The rectangles come from the solid colliders' world-space
 * corners, and clearance tests them in order along the road, adding to the shift as it goes.
 */
#include "world/Laneroom.h"

#include <algorithm>
#include <limits>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "world/MovingAICar.h"

namespace {

void addBoxes(VehicleFootprint& f, const engine::GameObject* part) {
  if (!part || !part->activeInHierarchy()) return;
  const engine::Mat4 toWorld = part->transform().worldMatrix();
  for (const engine::Collider* c : part->getComponents<engine::Collider>()) {
    if (c->isTrigger() || !c->enabled()) continue;
    engine::Vec3 half = c->size() * 0.5f;
    // Other shapes count as a cube that holds them whichever way they lie: radius 0.5 and height 3
    // give 1.5 to each side.
    if (c->shape() != engine::ColliderShape::Box) half = engine::Vec3(std::max(c->radius(), c->height() * 0.5f));
    for (int corner = 0; corner < 8; ++corner) {
      const engine::Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
      const engine::Vec3 at(toWorld * engine::Vec4(c->center() + sign * half, 1.0f));
      f.minX = std::min(f.minX, at.x);
      f.maxX = std::max(f.maxX, at.x);
      f.minZ = std::min(f.minZ, at.z);
      f.maxZ = std::max(f.maxZ, at.z);
    }
  }
}

}  // namespace

bool VehicleFootprint::overlaps(const VehicleFootprint& other) const {
  // Negative when the two are apart across the road; spans 0 to 2 and 1.6 to 3.6 share 0.4, which
  // still counts as passing.
  const float across = std::min(maxX, other.maxX) - std::max(minX, other.minX);
  return across > kLaneLineShare && minZ < other.maxZ && other.minZ < maxZ;
}

VehicleFootprint VehicleFootprint::of(const engine::GameObject& body) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Starts inside out so that the first corner sets all four limits; if minX still exceeds maxX
  // afterwards, no collider was added.
  VehicleFootprint f{kInf, -kInf, kInf, -kInf};
  if (const auto* car = body.getComponent<MovingAICar>()) {
    addBoxes(f, car->Bodyobj.get());
    addBoxes(f, car->Rampobj.get());
  }
  if (f.minX > f.maxX) {  // nothing solid: the body's own place
    const engine::Vec3 at = body.transform().position();
    f = {at.x, at.x, at.z, at.z};
  }
  return f;
}

float Laneroom::clearance(const engine::GameObject& body, const std::vector<engine::Ref<engine::Rigidbody>>& others) {
  const VehicleFootprint own = VehicleFootprint::of(body);
  std::vector<VehicleFootprint> near;
  for (const auto& other : others) {
    if (!other || &other->gameObject() == &body || !other->gameObject().activeInHierarchy()) continue;
    const VehicleFootprint f = VehicleFootprint::of(other->gameObject());
    // Only those in its lane ahead of where it stands can be met moving on.
    if (f.maxZ > own.minZ) near.push_back(f);
  }
  // Sorting by near edge makes one pass enough: the shift only grows, so a vehicle already passed
  // cannot be met again.
  std::sort(near.begin(), near.end(), [](const VehicleFootprint& a, const VehicleFootprint& b) { return a.minZ < b.minZ; });
  float shift = 0.0f;
  for (const VehicleFootprint& f : near) {
    VehicleFootprint moved = own;
    moved.minZ += shift;
    moved.maxZ += shift;
    // Own span 0 to 4 against 2 to 7 shifts by 7 + 6 - 0 = 13; the moved span 13 to 17 then meets
    // 12 to 16, so the shift becomes 22.
    if (moved.overlaps(f)) shift = f.maxZ + kGap - own.minZ;
  }
  return shift;
}
