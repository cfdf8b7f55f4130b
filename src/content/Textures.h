#pragma once

#include <memory>

namespace engine {
class Texture;
}

namespace content {

// The procedural pictures of the roadside, made once per run on the CPU (white-ish, so a
// material's colour tints them). Each repeats seamlessly.
class Textures {
 public:
  // Asphalt across the road from x = -6 to 6: solid edge lines at x = ±5 and dashed lines
  // between five 2-unit lanes; one texture height is one dash period along the road.
  static std::shared_ptr<engine::Texture> asphalt();
  // The same road with the traffic split at kDividerX: the dash there becomes a double
  // solid yellow line.
  static std::shared_ptr<engine::Texture> asphaltTwoWay();
  // Plain asphalt, no markings (open ground such as the practice pad).
  static std::shared_ptr<engine::Texture> tarmac();
  // Racing kerb: one red and one white block along one texture height.
  static std::shared_ptr<engine::Texture> kerb();
  // Cast concrete in sections: a joint across at the top of each texture height.
  static std::shared_ptr<engine::Texture> concrete();
  // A chequer of two by two black and white squares (a start line).
  static std::shared_ptr<engine::Texture> chequer();
  // One storey by one bay of a facade: wall with a window; its corner is plain wall.
  static std::shared_ptr<engine::Texture> windows();
  // Square slabs with joints.
  static std::shared_ptr<engine::Texture> pavement();
  // Soft noise, for foliage, stones and the like.
  static std::shared_ptr<engine::Texture> grain();
  // Sand with wind ripples across the texture's height.
  static std::shared_ptr<engine::Texture> sand();
  // Short grass: blades in light and dark tufts.
  static std::shared_ptr<engine::Texture> grass();
  // Loose gravel of small stones, for run-off and verges.
  static std::shared_ptr<engine::Texture> gravel();
  // Long light streaks of waves.
  static std::shared_ptr<engine::Texture> waves();
  // Horizontal bands of layered rock.
  static std::shared_ptr<engine::Texture> strata();

  // Where the asphalt texture puts x (for the road's extrusion).
  static constexpr float kRoadHalfWidth = 6.0f;
  static constexpr float kDashPeriod = 10.0f;
  // Where two-way traffic splits: the oncoming lanes are those at x < 0 (lanes -4 and -2).
  static constexpr float kDividerX = -1.0f;
};

}  // namespace content
