#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/MeshKit.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
class Material;
class World;
}  // namespace engine

namespace content {

// The roadside dressing of one road piece while it is being built: shapes are gathered per
// material and per stretch of road, then turned into one renderer per (stretch, material)
// under the piece, so the whole piece costs a few dozen renderers and stretches behind the
// camera are culled. Scenery carries no colliders.
class Scenery {
 public:
  static constexpr float kPieceLength = 2000.0f;
  static constexpr float kStretch = 250.0f;
  // Ground strips begin this far before the piece, under the end of the piece before it;
  // their texture tiles must divide kPieceLength - kApron so the two match.
  static constexpr float kApron = 60.0f;
  // Every theme's verges reach this far to both sides of the road's middle, and no ground
  // (road, kerbs, verges, sea) lies lower than kGroundLowest: what the ride camera's closed
  // ground promises.
  static constexpr float kGroundReach = 420.0f;
  static constexpr float kGroundLowest = -1.3f;
  // The most a ground triangle spans across the road (the sea's strip), up and down, and along
  // it (a slice).
  static constexpr float kGroundCellAcross = 522.0f, kGroundCellUp = 1.0f, kGroundCellAlong = 10.0f;

  // Its own little generator, seeded per piece: the layout is the same on every run and the
  // world's generator (which the game's draws depend on) is never touched.
  class Random {
   public:
    explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float range(float lo, float hi);
    int below(int n);  // 0 .. n-1
    bool chance(float p) { return range(0.0f, 1.0f) < p; }

   private:
    std::uint32_t state_;
  };

  Scenery(engine::World& world, engine::GameObject& piece, std::uint32_t seed);

  // The kit collecting `material`'s shapes around local z.
  MeshKit& kit(const std::shared_ptr<engine::Material>& material, float z);
  Random& random() { return random_; }
  engine::World& world() { return world_; }
  engine::GameObject& piece() { return piece_; }

  // Ground along the whole piece: `profile` (x, y, left to right) on the right of the road
  // and, when `bothSides`, its mirror image on the left.
  void strip(const std::shared_ptr<engine::Material>& material, const std::vector<engine::Vec2>& profile,
             const engine::Vec2& uvTile, bool bothSides);
  // A copy of `mesh` (a shared source shape) placed at local `placement`.
  void add(const std::shared_ptr<engine::Material>& material, const engine::Mesh& mesh, const engine::Mat4& placement);
  void box(const std::shared_ptr<engine::Material>& material, const engine::Vec3& min, const engine::Vec3& max,
           const engine::Vec2& uvTile = {1e6f, 1e6f});

  // Unit source shapes for add(): a cylinder of radius 1 and height 1 centred on its origin,
  // a sphere of radius 1, both coarse; and a roof prism 1 x 1 x 1 standing on y = 0.
  static const engine::Mesh& cylinder();
  static const engine::Mesh& sphere();
  static const engine::Mesh& prism();
  static const engine::Mesh& cube();  // 1 x 1 x 1, centred

  // Places a shared mesh as one renderer of its own under the piece (instanced with its
  // twins on other pieces).
  void place(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
             std::shared_ptr<engine::Material> material, const engine::Vec3& at);
  // Makes the renderers of everything gathered. Called once, after the dressing.
  void finish();

 private:
  struct Key {
    int stretch;
    std::string material;
    bool operator<(const Key& o) const {
      return stretch != o.stretch ? stretch < o.stretch : material < o.material;
    }
  };
  struct Gathered {
    std::shared_ptr<engine::Material> material;
    MeshKit kit;
    bool ground = false;  // holds a strip: kept at full detail far away
  };
  Gathered& gathered(const std::shared_ptr<engine::Material>& material, float z);

  engine::World& world_;
  engine::GameObject& piece_;
  Random random_;
  std::map<Key, Gathered> kits_;
};

}  // namespace content
