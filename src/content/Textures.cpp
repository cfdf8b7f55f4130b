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

// Tileable value noise: hashes on a grid of `cell` pixels (which divides the picture's
// size), blended smoothly between, so blotches have no seam where the texture repeats.
float smooth(int x, int y, int cell, int w, int h, std::uint32_t salt) {
  const int cx = w / cell, cy = h / cell;
  const float fx = static_cast<float>(x % cell) / static_cast<float>(cell);
  const float fy = static_cast<float>(y % cell) / static_cast<float>(cell);
  const int x0 = x / cell, y0 = y / cell, x1 = (x0 + 1) % cx, y1 = (y0 + 1) % cy;
  const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
  const float top = glm::mix(hash(x0, y0, salt), hash(x1, y0, salt), sx);
  const float bottom = glm::mix(hash(x0, y1, salt), hash(x1, y1, salt), sx);
  return glm::mix(top, bottom, sy);
}

// How much of the span [a, b] a stripe from c - w to c + w covers. Painted edges are
// anti-aliased in the picture itself, so lines stay even through every mip level.
float cover(float a, float b, float c, float w) {
  return std::max(0.0f, std::min(b, c + w) - std::max(a, c - w)) / (b - a);
}

// Noise blended along x over `cell` pixels (which divides the width): for pictures whose
// pixels are much longer than wide, so their grit stays grains rather than streaks.
float across(int x, int y, int cell, int w, std::uint32_t salt) {
  const int x0 = x / cell, x1 = (x0 + 1) % (w / cell);
  const float f = static_cast<float>(x % cell) / static_cast<float>(cell);
  return glm::mix(hash(x0, y, salt), hash(x1, y, salt), f * f * (3.0f - 2.0f * f));
}

// Asphalt: dark binder, a fine grit of light and dark stones and broad patches of wear.
// `cell` pixels across make one grain, as long as one pixel along.
engine::Vec3 grit(int x, int y, int w, int h, int cell) {
  const float stone = across(x, y, cell, w, 7u);
  float v = 0.28f + 0.05f * stone + 0.02f * hash(x, y, 9u) + 0.04f * smooth(x, y, 16, w, h, 3u) +
            0.03f * smooth(x, y, 4, w, h, 5u);
  if (stone > 0.96f) v += 0.04f;  // the odd pale chip
  return {v, v, v * 1.04f};
}

struct Marking {
  float x, halfWidth;
  bool dashed;
  engine::Vec3 paint;
};

const engine::Vec3 kWhitePaint(0.90f, 0.90f, 0.86f);
const engine::Vec3 kYellowPaint(0.96f, 0.74f, 0.20f);

// The road across x = -6 to 6 (one texture height per dash period) with `marks` painted on.
std::shared_ptr<engine::Texture> road(const std::vector<Marking>& marks) {
  // Few rows per dash period: seen far down the road, where a pixel spans many rows, the
  // lines come from a sharper mip level and keep their contrast.
  constexpr int kW = 512, kH = 64;
  constexpr float kHalf = Textures::kRoadHalfWidth;
  constexpr float across = 2.0f * kHalf / kW, along = Textures::kDashPeriod / kH;
  constexpr float kDashHalf = Textures::kDashPeriod * 5.0f / 24.0f;  // a dash over 5/12 of the period
  return paint(kW, kH, [&](int x, int y) {
    const float a = static_cast<float>(x) * across - kHalf;
    const float centre = a + 0.5f * across;
    engine::Vec3 c = grit(x, y, kW, kH, 4);
    // A darker, worn band down the middle of each lane where the tyres run.
    const float lanePhase = std::fmod(centre + 5.0f + 20.0f, 2.0f);
    if (std::abs(lanePhase - 1.0f) < 0.35f) c *= 0.93f;
    const float v = static_cast<float>(y) * along;
    for (const Marking& m : marks) {
      float k = cover(a, a + across, m.x, m.halfWidth);
      if (m.dashed) k *= cover(v, v + along, kDashHalf, kDashHalf);
      if (k <= 0.0f) continue;
      // Worn paint: the grit shows through in places.
      const engine::Vec3 paint = m.paint * (0.93f + 0.07f * hash(x, y, 11u));
      c = glm::mix(c, paint, k);
    }
    return c;
  });
}

std::vector<Marking> laneMarkings() {
  std::vector<Marking> marks;
  for (const float edge : {-5.0f, 5.0f}) marks.push_back({edge, 0.09f, false, kWhitePaint});
  for (const float lane : {-3.0f, -1.0f, 1.0f, 3.0f}) marks.push_back({lane, 0.075f, true, kWhitePaint});
  return marks;
}

}  // namespace

std::shared_ptr<engine::Texture> Textures::asphalt() {
  static const auto texture = road(laneMarkings());
  return texture;
}

std::shared_ptr<engine::Texture> Textures::asphaltTwoWay() {
  static const auto texture = [] {
    std::vector<Marking> marks = laneMarkings();
    std::erase_if(marks, [](const Marking& m) { return m.x == kDividerX; });
    for (const float side : {-1.0f, 1.0f}) marks.push_back({kDividerX + side * 0.13f, 0.065f, false, kYellowPaint});
    return road(marks);
  }();
  return texture;
}

std::shared_ptr<engine::Texture> Textures::tarmac() {
  static const auto texture = paint(128, 128, [](int x, int y) { return grit(x, y, 128, 128, 1); });
  return texture;
}

std::shared_ptr<engine::Texture> Textures::kerb() {
  static const auto texture = paint(64, 64, [](int x, int y) {
    const bool red = y < 32;
    const engine::Vec3 block = red ? engine::Vec3(0.80f, 0.12f, 0.10f) : engine::Vec3(0.94f, 0.94f, 0.92f);
    // Grime at the block joints and a little grit all over.
    const float joint = (y % 32 == 0 || y % 32 == 31) ? 0.8f : 1.0f;
    return block * joint * (0.92f + 0.08f * hash(x, y, 29u));
  });
  return texture;
}

std::shared_ptr<engine::Texture> Textures::concrete() {
  static const auto texture = paint(64, 64, [](int x, int y) {
    const float v = 0.86f + 0.06f * hash(x, y, 67u) + 0.05f * smooth(x, y, 16, 64, 64, 71u);
    const float joint = y < 2 ? 0.62f : 1.0f;
    return engine::Vec3(v * joint);
  });
  return texture;
}

std::shared_ptr<engine::Texture> Textures::chequer() {
  static const auto texture = paint(64, 64, [](int x, int y) {
    const bool white = (x < 32) == (y < 32);
    return engine::Vec3(white ? 0.92f : 0.10f) + 0.04f * hash(x, y, 61u);
  });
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

std::shared_ptr<engine::Texture> Textures::sand() {
  static const auto texture = paint(128, 128, [](int x, int y) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float ripple = std::sin(fy * kTurn * 6.0f + std::sin(fx * kTurn * 2.0f) * 1.3f);
    const float v = 0.84f + 0.04f * ripple + 0.06f * hash(x, y, 31u) + 0.06f * smooth(x, y, 32, 128, 128, 37u);
    return engine::Vec3(v, v * 0.99f, v * 0.96f);
  });
  return texture;
}

std::shared_ptr<engine::Texture> Textures::grass() {
  static const auto texture = paint(128, 128, [](int x, int y) {
    // Blades: streaks a few pixels long, in tufts of lighter and darker growth.
    const float blade = hash(x, y / 3, 41u);
    const float tuft = smooth(x, y, 16, 128, 128, 43u), patch = smooth(x, y, 64, 128, 128, 47u);
    const float v = 0.70f + 0.16f * blade + 0.10f * tuft + 0.08f * patch;
    // Drier patches lean yellow.
    return engine::Vec3(v * (1.0f + 0.08f * patch), v, v * (0.92f - 0.06f * patch));
  });
  return texture;
}

std::shared_ptr<engine::Texture> Textures::gravel() {
  static const auto texture = paint(128, 128, [](int x, int y) {
    // Rounded stones on an 8-pixel lattice, each its own shade, dark between them.
    const int cx = x / 8, cy = y / 8;
    const float dx = static_cast<float>(x % 8) - 3.5f, dy = static_cast<float>(y % 8) - 3.5f;
    const float round = std::clamp(1.0f - (dx * dx + dy * dy) / 20.0f, 0.0f, 1.0f);
    const float v = 0.62f + 0.22f * hash(cx, cy, 53u) * round + 0.14f * round + 0.06f * hash(x, y, 59u);
    return engine::Vec3(v);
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
