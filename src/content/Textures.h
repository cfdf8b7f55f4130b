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
  // One storey by one bay of a facade: wall with a window; its corner is plain wall.
  static std::shared_ptr<engine::Texture> windows();
  // Square slabs with joints.
  static std::shared_ptr<engine::Texture> pavement();
  // Soft noise, for grass, sand and the like.
  static std::shared_ptr<engine::Texture> grain();
  // Long light streaks of waves.
  static std::shared_ptr<engine::Texture> waves();
  // Horizontal bands of layered rock.
  static std::shared_ptr<engine::Texture> strata();

  // Where the asphalt texture puts x (for the road's extrusion).
  static constexpr float kRoadHalfWidth = 6.0f;
  static constexpr float kDashPeriod = 10.0f;
};

}  // namespace content
