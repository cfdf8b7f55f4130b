/*
 * Paints the menu's pictures in code: a dusk road scene, a blurred and darkened copy of it, and a
 * row of helmet avatars. Shapes are blended onto a float Canvas one after another, so later ones
 * cover earlier ones and the order of the calls is part of the picture. Canvas::sprite then turns
 * the result into an 8-bit texture. The public functions keep their results in static locals, so
 * the painting is done on the first call and the returned references stay valid.
 */
#include "content/MenuArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/core/Random.h"
#include "platform/ui/UiTexture.h"

namespace content {

namespace {

using Rgb = std::array<float, 3>;

// A picture being painted: float colour with alpha, written out as 8-bit RGBA.
struct Canvas {
  int w, h;
  std::vector<float> px;  // r, g, b, a per pixel
  Canvas(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width * height * 4), 0.0f) {}

  // Does no bounds check, so callers must keep x and y inside the picture; blend does that for the
  // shapes.
  float* at(int x, int y) { return &px[static_cast<std::size_t>((y * w + x) * 4)]; }
  // Blends `c` over the pixel with coverage `a`.
  void blend(int x, int y, const Rgb& c, float a) {
    if (x < 0 || y < 0 || x >= w || y >= h || a <= 0.0f) return;
    a = std::min(a, 1.0f);
    float* p = at(x, y);
    for (int k = 0; k < 3; ++k) p[k] = p[k] * (1.0f - a) + c[static_cast<std::size_t>(k)] * a;
    // Coverage adds to what is there without passing 1: alpha 0.5 with coverage 0.25 becomes
    // 0.625, and an opaque pixel stays opaque.
    p[3] = p[3] + (1.0f - p[3]) * a;
  }
  // The right and bottom limits are exclusive: rect(58, 24, 70, 60) fills columns 58 to 69 and
  // rows 24 to 59. Parts outside the picture are clipped.
  void rect(int x0, int y0, int x1, int y1, const Rgb& c, float a = 1.0f) {
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(w, x1); ++x) blend(x, y, c, a);
  }
  // A disc with a one-pixel soft edge.
  void disc(float cx, float cy, float r, const Rgb& c, float a = 1.0f) {
    for (int y = std::max(0, static_cast<int>(cy - r - 2)); y < std::min(h, static_cast<int>(cy + r + 2)); ++y)
      for (int x = std::max(0, static_cast<int>(cx - r - 2)); x < std::min(w, static_cast<int>(cx + r + 2)); ++x) {
        const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
        // Coverage falls from 1 to 0 across the rim: with r = 22 a pixel centre at distance 21.5
        // gets 1, at 22 it gets 0.5 and at 22.5 nothing.
        blend(x, y, c, a * std::clamp(r - d + 0.5f, 0.0f, 1.0f));
      }
  }
  engine::Sprite sprite() const {
    std::vector<std::uint8_t> bytes(px.size());
    for (std::size_t i = 0; i < px.size(); ++i)
      bytes[i] = static_cast<std::uint8_t>(std::lround(std::clamp(px[i], 0.0f, 1.0f) * 255.0f));
    return {std::make_shared<engine::UiTexture>(w, h, engine::UiTexture::Format::Rgba, std::move(bytes)), {}};
  }
};

Rgb mix(const Rgb& a, const Rgb& b, float t) {
  return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}
// Reads 0xRRGGBB: 0xFF8A3D gives 1.0, 138/255 and 61/255. Bits above the lower 24 are ignored.
Rgb hex(std::uint32_t c) {
  return {static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
          static_cast<float>(c & 0xFF) / 255.0f};
}

constexpr int kBgW = 480, kBgH = 270;
constexpr float kHorizon = 160.0f;

// Dusk sky, a low sun, a skyline with lit windows and a road running to the horizon.
Canvas paintBackground() {
  Canvas c(kBgW, kBgH);
  const Rgb top = hex(0x141A3A), mid = hex(0x6B2F6E), glow = hex(0xFF8A3D);
  for (int y = 0; y < kBgH; ++y) {
    const float t = std::min(1.0f, static_cast<float>(y) / kHorizon);
    // Two gradients meet at t = 0.6: row 48 is halfway from top to mid, row 96 is mid, and from
    // row 160 down the colour stays at glow.
    const Rgb sky = t < 0.6f ? mix(top, mid, t / 0.6f) : mix(mid, glow, (t - 0.6f) / 0.4f);
    for (int x = 0; x < kBgW; ++x) c.blend(x, y, sky, 1.0f);
  }
  // The sun comes before the skyline and ground so that they can cover it: its centre is at 154
  // and its radius 22, so it reaches below the horizon at 160.
  c.disc(240.0f, kHorizon - 6.0f, 34.0f, hex(0xFFC46B), 0.35f);
  c.disc(240.0f, kHorizon - 6.0f, 22.0f, hex(0xFFE2A8), 0.95f);
  // The fixed seed repeats the same skyline on each painting, which keeps the sharp and blurred
  // backgrounds alike. Adding or reordering random calls changes the buildings.
  engine::Random random(11);
  for (int layerIndex = 0; layerIndex < 2; ++layerIndex) {
    const Rgb building = layerIndex == 0 ? hex(0x2A2348) : hex(0x15122A);
    // Starting left of the picture lets the edge cut the first building; rect clips it.
    for (int x = -10; x < kBgW;) {
      const int width = random.randInt(14, 34);
      const int height = random.randInt(layerIndex == 0 ? 30 : 14, layerIndex == 0 ? 78 : 52);
      const int y0 = static_cast<int>(kHorizon) - height;
      // One column less than the width keeps a gap between neighbours even when the random gap is
      // 0.
      c.rect(x, y0, x + width - 1, static_cast<int>(kHorizon), building);
      for (int wy = y0 + 4; wy < static_cast<int>(kHorizon) - 3; wy += 6)
        for (int wx = x + 3; wx < x + width - 4; wx += 5)
          if (random.randInt(0, 9) < 3) c.rect(wx, wy, wx + 2, wy + 2, hex(0xFFD27A), 0.55f + 0.1f * layerIndex);
      x += width + random.randInt(0, 6);
    }
  }
  // Ground and the road converging on the sun.
  c.rect(0, static_cast<int>(kHorizon), kBgW, kBgH, hex(0x101018));
  for (int y = static_cast<int>(kHorizon); y < kBgH; ++y) {
    const float depth = (static_cast<float>(y) - kHorizon) / (kBgH - kHorizon);  // 0 far, 1 near
    // Half the road's width in pixels: 6 at the horizon, 156 at row 215 (depth 0.5), and past 240
    // from row 246, where the road fills the picture.
    const float half = 6.0f + depth * 300.0f;
    for (int x = 0; x < kBgW; ++x) {
      const float dx = std::abs(static_cast<float>(x) - 240.0f);
      if (dx > half) continue;
      c.blend(x, y, mix(hex(0x2B2B36), hex(0x3A3A46), depth), 1.0f);
      // The distance from the centre as a share of the half width, so markings narrow with the
      // road and appear on both sides.
      const float lane = dx / half;
      const bool edge = lane > 0.93f;
      // The square root stretches the dashes towards the viewer: about one row long at the horizon
      // and between five and six at the bottom.
      const bool dash = std::abs(lane - 0.45f) < 0.02f + 0.01f * depth &&
                        std::fmod(std::pow(depth + 0.05f, 0.5f) * 40.0f, 2.0f) < 1.0f;
      if (edge || dash) c.blend(x, y, hex(0xF2E6C8), 0.85f);
    }
  }
  // Reflected sunset on the asphalt and a haze on the horizon.
  for (int y = static_cast<int>(kHorizon); y < kBgH; ++y)
    for (int x = 200; x < 280; ++x)
      c.blend(x, y, hex(0xFF9A4A), 0.18f * (1.0f - (static_cast<float>(y) - kHorizon) / (kBgH - kHorizon)));
  // Painted last so that it also veils the feet of the buildings and the start of the road.
  for (int y = static_cast<int>(kHorizon) - 12; y < static_cast<int>(kHorizon) + 4; ++y)
    for (int x = 0; x < kBgW; ++x) c.blend(x, y, hex(0xFF9A5A), 0.12f);
  return c;
}

// Three passes of a box blur come close to a Gaussian. Blurring rows and columns separately takes
// 11 samples per axis instead of 121 per pixel.
Canvas blurred(const Canvas& source) {
  Canvas c = source;
  constexpr int kRadius = 5;
  Canvas tmp(c.w, c.h);
  for (int pass = 0; pass < 3; ++pass) {
    for (int axis = 0; axis < 2; ++axis) {
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
          float sum[4] = {0, 0, 0, 0};
          for (int k = -kRadius; k <= kRadius; ++k) {
            // Clamping repeats the border pixels, so the edges do not darken.
            const int sx = std::clamp(axis == 0 ? x + k : x, 0, c.w - 1);
            const int sy = std::clamp(axis == 1 ? y + k : y, 0, c.h - 1);
            const float* p = c.at(sx, sy);
            for (int i = 0; i < 4; ++i) sum[i] += p[i];
          }
          float* d = tmp.at(x, y);
          for (int i = 0; i < 4; ++i) d[i] = sum[i] / (2 * kRadius + 1);
        }
      // After the swap c holds the newest result, which the next axis reads while tmp is
      // overwritten.
      std::swap(c.px, tmp.px);
    }
  }
  // Darkens the colour to 55% and skips the fourth value, alpha.
  for (std::size_t i = 0; i < c.px.size(); i += 4)
    for (std::size_t k = 0; k < 3; ++k) c.px[i + k] *= 0.55f;
  return c;
}

// A rider's helmet on a round badge: shell colour, stripe, tinted visor with a glint.
engine::Sprite paintAvatar(std::uint32_t badge, std::uint32_t shell, std::uint32_t stripe, std::uint32_t visor) {
  constexpr int kSize = 128;
  Canvas c(kSize, kSize);
  c.disc(64.0f, 64.0f, 62.0f, hex(0xFFFFFF));
  c.disc(64.0f, 64.0f, 58.0f, hex(badge));
  for (int y = 0; y < kSize; ++y)  // a lighter top half of the badge
    for (int x = 0; x < kSize; ++x)
      if (std::hypot(x - 64.0f, y - 64.0f) < 58.0f && y < 64) c.blend(x, y, hex(0xFFFFFF), 0.08f);
  c.rect(34, 96, 94, 118, hex(0x1C1C22));  // shoulders
  // The shell goes over the shoulders, and the visor then hides the lower end of the stripe.
  c.disc(64.0f, 60.0f, 36.0f, hex(shell));
  c.rect(58, 24, 70, 60, hex(stripe));
  for (int y = 52; y < 74; ++y)
    for (int x = 34; x < 95; ++x) {
      const float d = std::hypot(x - 64.0f, y - 60.0f);
      // A radius of 33 inside the shell's 36 leaves a rim of shell around the visor.
      if (d < 33.0f) c.blend(x, y, hex(visor), 1.0f);
    }
  c.rect(44, 56, 62, 59, hex(0xFFFFFF), 0.55f);  // glint
  c.rect(40, 88, 88, 98, hex(shell));            // chin guard
  return c.sprite();
}

}  // namespace

const engine::Sprite& MenuArt::background() {
  static const engine::Sprite sprite = paintBackground().sprite();
  return sprite;
}

const engine::Sprite& MenuArt::blurredBackground() {
  static const engine::Sprite sprite = blurred(paintBackground()).sprite();
  return sprite;
}

const std::vector<engine::Sprite>& MenuArt::avatars() {
  static const std::vector<engine::Sprite> pictures = [] {
    struct Look {
      std::uint32_t badge, shell, stripe, visor;
    };
    // A row's position is the avatar index kept in the prefs, so reordering rows changes the
    // picture of players who have already chosen. More rows than kAvatarCount do not compile;
    // fewer would leave black avatars.
    constexpr std::array<Look, kAvatarCount> kLooks = {{
        {0x1F5FD1, 0xF2F2F2, 0xD7261E, 0x1A2230},
        {0xE0662A, 0x16181C, 0xF5C518, 0x3A2A10},
        {0x2FA84F, 0xFFD23F, 0x16181C, 0x10202A},
        {0x7B1E2B, 0xE8E8E8, 0x7B1E2B, 0x2A1030},
        {0x173B6C, 0xFF6A13, 0xFFFFFF, 0x101820},
        {0x5B2C83, 0x00C2D1, 0x5B2C83, 0x102030},
        {0x3A3F44, 0xC8102E, 0xF2F2F2, 0x181818},
        {0xD4AF37, 0x1E2022, 0xD4AF37, 0x30281A},
    }};
    std::vector<engine::Sprite> out;
    for (const Look& l : kLooks) out.push_back(paintAvatar(l.badge, l.shell, l.stripe, l.visor));
    return out;
  }();
  return pictures;
}

const std::vector<std::string>& MenuArt::opponentNames() {
  // The garage takes this list as its Alluernames.
  static const std::vector<std::string> names = {
      "Ravi", "Mako", "Jonas", "Lea", "Tariq", "Sofia", "Kenji", "Ines", "Dario", "Yuki",
      "Omar", "Freya", "Nico", "Amara", "Viktor", "Zane", "Priya", "Hugo", "Nadia", "Leon",
  };
  return names;
}

}  // namespace content
