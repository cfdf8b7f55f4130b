#include "content/Textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace content {

namespace {

// One turn over 128 pixels: sines of whole multiples of it repeat seamlessly.
constexpr float kTurn = 6.2831853f / 128.0f;

// A repeatable per-pixel hash in [0, 1).
float hash(int x, int y, std::uint32_t salt) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + salt;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65536.0f;
}

template <class Shade>
std::shared_ptr<engine::Texture> paint(int w, int h, Shade&& shade) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const engine::Vec3 c = glm::clamp(shade(x, y), engine::Vec3(0.0f), engine::Vec3(1.0f));
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
      for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
      p[3] = 255;
    }
  return engine::Texture::fromPixels(w, h, std::move(px));
}

}  // namespace

std::shared_ptr<engine::Texture> Textures::asphalt() {
  static const auto texture = [] {
    constexpr int kW = 512, kH = 128;
    const float unitsPerPixel = 2.0f * kRoadHalfWidth / kW;
    return paint(kW, kH, [&](int x, int y) {
      const float along = (static_cast<float>(x) + 0.5f) * unitsPerPixel - kRoadHalfWidth;
      const float grit = 0.30f + 0.07f * hash(x, y, 7u) + 0.02f * hash(x / 8, y / 8, 3u);
      engine::Vec3 c(grit, grit, grit * 1.04f);
      const bool edge = std::abs(std::abs(along) - 5.0f) < 0.09f;
      bool dash = false;
      for (const float lane : {-3.0f, -1.0f, 1.0f, 3.0f})
        if (std::abs(along - lane) < 0.07f && y < kH * 5 / 12) dash = true;
      if (edge || dash) c = engine::Vec3(0.86f, 0.86f, 0.82f) + 0.05f * hash(x, y, 11u);
      // A darker, worn band down the middle of each lane where the tyres run.
      const float lanePhase = std::fmod(along + 5.0f + 20.0f, 2.0f);
      if (!edge && !dash && std::abs(lanePhase - 1.0f) < 0.35f) c *= 0.93f;
      return c;
    });
  }();
  return texture;
}

std::shared_ptr<engine::Texture> Textures::windows() {
  static const auto texture = paint(64, 64, [](int x, int y) {
    const float wall = 0.92f + 0.06f * hash(x, y, 5u);
    const bool glass = x >= 12 && x < 52 && y >= 16 && y < 52;
    const bool sill = x >= 10 && x < 54 && y >= 52 && y < 55;
    if (sill) return engine::Vec3(0.75f);
    if (!glass) return engine::Vec3(wall);
    // Sky reflected in the upper half, dark rooms behind the lower half.
    const float t = static_cast<float>(y - 16) / 36.0f;
    const engine::Vec3 upper(0.55f, 0.66f, 0.78f), lower(0.18f, 0.22f, 0.30f);
    const bool mullion = x == 31 || x == 32;
    return mullion ? engine::Vec3(0.6f) : glm::mix(upper, lower, t);
  });
  return texture;
}

std::shared_ptr<engine::Texture> Textures::pavement() {
  static const auto texture = paint(64, 64, [](int x, int y) {
    const bool joint = x % 32 == 0 || y % 32 == 0;
    const float v = 0.85f + 0.1f * hash(x, y, 9u) + 0.05f * hash(x / 32, y / 32, 2u);
    return engine::Vec3(joint ? 0.6f : v);
  });
  return texture;
}

std::shared_ptr<engine::Texture> Textures::grain() {
  static const auto texture = paint(128, 128, [](int x, int y) {
    const float fine = hash(x, y, 13u);
    const float coarse = hash(x / 8, y / 8, 17u);
    return engine::Vec3(0.82f + 0.12f * fine + 0.06f * coarse);
  });
  return texture;
}

std::shared_ptr<engine::Texture> Textures::waves() {
  static const auto texture = paint(128, 128, [](int x, int y) {
    const float row = std::sin(static_cast<float>(y) * kTurn * 8.0f + std::sin(static_cast<float>(x) * kTurn * 2.0f) * 1.5f);
    const float crest = std::pow(std::max(row, 0.0f), 12.0f);
    return engine::Vec3(0.85f + 0.05f * hash(x, y, 19u) + 0.25f * crest);
  });
  return texture;
}

std::shared_ptr<engine::Texture> Textures::strata() {
  static const auto texture = paint(64, 128, [](int x, int y) {
    const float band = std::sin(static_cast<float>(y) * kTurn * 7.0f) * 0.5f + std::sin(static_cast<float>(y) * kTurn * 2.0f + 1.0f) * 0.5f;
    const float v = 0.8f + 0.12f * band + 0.08f * hash(x, y, 23u);
    return engine::Vec3(v, v * 0.97f, v * 0.93f);
  });
  return texture;
}

}  // namespace content
