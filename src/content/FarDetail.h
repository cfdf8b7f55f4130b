#pragma once

namespace engine {
class Mesh;
}

namespace content {

// How much detail the ride's scenery, road and models keep with distance. The ride camera
// (40 degrees high, 720 pixels) sees a unit about a thousandth of its distance wide in pixels:
// each version merges corners within cubes of about one and a half pixels where it starts
// to be drawn, and further where the fog has taken most of the contrast.
class FarDetail {
 public:
  struct Step {
    float from;  // units from the camera
    float cell;  // units
  };
  static constexpr Step kSteps[] = {{60.0f, 0.09f}, {120.0f, 0.18f}, {220.0f, 0.4f}, {320.0f, 0.9f}};
  // Models drawn many times over (vehicles, coins) take fewer steps: each version of a mesh is
  // a draw of its own, and one draw for all the cars far off costs less than the triangles.
  static constexpr Step kModelSteps[] = {{120.0f, 0.18f}, {320.0f, 0.9f}};

  // Gives `mesh` its distant versions: the scenery's and the road's steps, or a model's.
  static void give(engine::Mesh& mesh);
  static void giveModel(engine::Mesh& mesh);
  // Splits a stretch of scenery into sections along the road (Mesh::splitAlong z), about
  // kSectionLength units each, so the part of the stretch behind the camera is not drawn.
  static constexpr float kSectionLength = 25.0f;
  static void split(engine::Mesh& mesh);
};

}  // namespace content
