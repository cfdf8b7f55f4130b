#pragma once

#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"

namespace engine {

// Where the sky can show through a camera above a closed ground (Camera::Ground): for each of
// kColumns + 1 evenly spaced columns of the picture, from left to right, the lowest height
// (normalised device y, -1 at the bottom) from which the sky may be seen, so the sky is shaded
// only above it. Under multisampling a software renderer shades the sky in every pixel it
// covers, hidden or not, so a sky cut to what can show saves most of its cost.
// A column's bottom lies a margin below the lowest point where a view ray leaves the ground
// uncrossed: rays that meet the (bent) ground height nearer than the far clip, inside its
// width and not behind the eye are hidden; any other ray may show the sky. Every bend of the frame counts, so whichever
// the ground is drawn with, nothing that can show is cut.
class SkyReach {
 public:
  static constexpr int kColumns = 32;
  using Bottoms = std::array<float, kColumns + 1>;

  struct View {
    Mat4 view, projection;
    float nearClip, farClip;
  };
  // Every bottom -1 (the whole picture) when the ground is not closed, the eye is not above
  // it, or the projection is not a centred perspective.
  static Bottoms find(const Camera::Ground& ground, const View& view, const std::vector<Vec4>& bends);
  // How much of the picture lies above the bottoms, 0 to 1.
  static float share(const Bottoms& bottoms);
};

}  // namespace engine
