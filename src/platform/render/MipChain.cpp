#include "platform/render/MipChain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// Where the centre of texel `i` of `to` texels falls among `from` texels: the two texels to
// blend and the weight of the second.
struct Tap {
  int first, second;
  float weight;
};

Tap tap(int i, int from, int to) {
  const float at = (static_cast<float>(i) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) - 0.5f;
  const float base = std::floor(at);
  const int first = static_cast<int>(base);
  return {std::clamp(first, 0, from - 1), std::clamp(first + 1, 0, from - 1), at - base};
}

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
    return static_cast<float>(level.rgba[(static_cast<std::size_t>(y) * level.width + x) * 4 + k]);
  };
  for (int y = 0; y < next.height; ++y) {
    const Tap v = tap(y, level.height, next.height);
    for (int x = 0; x < next.width; ++x) {
      const Tap u = tap(x, level.width, next.width);
      std::uint8_t* out = &next.rgba[(static_cast<std::size_t>(y) * next.width + x) * 4];
      for (int k = 0; k < 4; ++k) {
        const float top = texel(u.first, v.first, k) + (texel(u.second, v.first, k) - texel(u.first, v.first, k)) * u.weight;
        const float bottom =
            texel(u.first, v.second, k) + (texel(u.second, v.second, k) - texel(u.first, v.second, k)) * u.weight;
        out[k] = static_cast<std::uint8_t>(std::lround(top + (bottom - top) * v.weight));
      }
    }
  }
  return next;
}

}  // namespace engine
