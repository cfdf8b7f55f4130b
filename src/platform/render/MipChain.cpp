#include "platform/render/MipChain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// Where the centre of texel `i` of `to` texels falls among `from` texels: the two texels to
// blend and the weight of the second, in 256ths (the GL's filtering works in those too).
struct Tap {
  int first, second, weight;
};

Tap tap(int i, int from, int to) {
  const float at = (static_cast<float>(i) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) - 0.5f;
  const float base = std::floor(at);
  const int first = static_cast<int>(base);
  return {std::clamp(first, 0, from - 1), std::clamp(first + 1, 0, from - 1),
          static_cast<int>(std::lround((at - base) * 256.0f))};
}

// a to b by weight/256, rounded half up.
int blend(int a, int b, int weight) { return (a * (256 - weight) + b * weight + 128) >> 8; }

}  // namespace

int MipChain::levels(int width, int height) {
  int count = 1;
  for (int size = std::max(width, height); size > 1; size /= 2) ++count;
  return count;
}

MipChain::Level MipChain::halve(const Level& level) {
  Level next;
  next.width = std::max(level.width / 2, 1);
  next.height = std::max(level.height / 2, 1);
  next.rgba.resize(static_cast<std::size_t>(next.width) * next.height * 4);
  const auto texel = [&](int x, int y, int k) {
    return static_cast<int>(level.rgba[(static_cast<std::size_t>(y) * level.width + x) * 4 + k]);
  };
  for (int y = 0; y < next.height; ++y) {
    const Tap v = tap(y, level.height, next.height);
    for (int x = 0; x < next.width; ++x) {
      const Tap u = tap(x, level.width, next.width);
      std::uint8_t* out = &next.rgba[(static_cast<std::size_t>(y) * next.width + x) * 4];
      // Along the rows first, then between them, each step rounded.
      for (int k = 0; k < 4; ++k) {
        const int top = blend(texel(u.first, v.first, k), texel(u.second, v.first, k), u.weight);
        const int bottom = blend(texel(u.first, v.second, k), texel(u.second, v.second, k), u.weight);
        out[k] = static_cast<std::uint8_t>(blend(top, bottom, v.weight));
      }
    }
  }
  return next;
}

}  // namespace engine
