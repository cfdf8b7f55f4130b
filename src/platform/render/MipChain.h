#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The smaller copies of a picture a texture is sampled from when it is seen small, made on
// the CPU. The GL could make them (glGenerateMipmap), but Mesa's software renderer does that
// by drawing into each level: the texture then counts as a drawing target of the driver's
// queued work, and a later draw that samples it makes the driver finish everything queued
// (every frame, for as long as that work stays queued), which keeps the frame's drawing from
// overlapping the rasterising of the frame before.
class MipChain {
 public:
  struct Level {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom
  };

  // The next level down: half the size (rounded down, at least 1), each texel the
  // bilinear sample of `level` at its centre, clamped at the edges, with the weights and
  // rounding of the software GL's own generation (the pictures come out the same).
  static Level halve(const Level& level);
  // How many levels `width` x `height` has, itself included, down to 1 x 1.
  static int levels(int width, int height);
};

}  // namespace engine
