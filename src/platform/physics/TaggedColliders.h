#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Collider;
class PhysicsWorld;

// The colliders whose objects carry one of a few tags ("AI", "Player"), with their boxes as
// rays see them, sorted along z: for many short rays a step that only matter when they meet
// such a collider (traffic braking for what is ahead in its lane). The boxes are taken afresh
// whenever something moved in the physics world, the list when a collider or a tag changed.
// Get one through PhysicsWorld::taggedColliders.
class TaggedColliders {
 public:
  TaggedColliders(PhysicsWorld& physics, std::vector<std::string> tags);

  const std::vector<std::string>& tags() const { return tags_; }
  // False when the segment from `origin` for `length` along `direction` (any length) reaches
  // no tagged collider's box: then no ray along it can hit one. True means it may.
  bool mayMeet(const Vec3& origin, const Vec3& direction, float length);
  // Tagged colliders in the simulation now.
  std::size_t size();

 private:
  struct Entry {
    Collider* collider;
    int child;  // in its body's compound, or -1 for a collider simulated as itself
    Vec3 lo, hi;
  };

  void refresh();
  void collect();

  PhysicsWorld& physics_;
  std::vector<std::string> tags_;
  std::vector<Entry> entries_;
  float longest_ = 0.0f;  // of the boxes along z
  std::uint64_t seenPoses_ = ~0ull;
  std::uint64_t seenPlacements_ = ~0ull;
  std::uint64_t seenTags_ = ~0ull;
};

}  // namespace engine
