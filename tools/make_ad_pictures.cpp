// Paints the pictures the local ad networks show (data/ads/): three promotion cards, one per
// road of the game, and the road and bike of the rewarded clip. Run: make_ad_pictures <folder>.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Channels run from 0 to 1, and the colour is not multiplied by its alpha.
struct Rgba {
  float r, g, b, a;
};

// Pixels are stored row by row from the top, four bytes each in the order red, green, blue, alpha.
// A new canvas is all zero, so whatever is not painted stays transparent in the saved PNG.
struct Canvas {
  int w, h;
  std::vector<std::uint8_t> px;
  Canvas(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width * height * 4), 0) {}
  // Lays c over the pixel already there, weighting both colours by their alpha. Pixels outside the
  // canvas are skipped, so shapes may run over its edges.
  void blend(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    const float inA = p[3] / 255.0f;
    const float outA = a + inA * (1 - a);
    auto mix = [&](std::uint8_t dst, float src) {
      const float d = dst / 255.0f;
      // Dividing by the new alpha keeps thin paint at full colour: white at alpha 0.5 on an empty
      // pixel gives (1 * 0.5 + 0) / 0.5 = 1, stored as 255 with alpha 128. The test avoids 0 / 0
      // when both are transparent.
      const float v = outA > 0 ? (src * a + d * inA * (1 - a)) / outA : 0;
      return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    p[0] = mix(p[0], c.r);
    p[1] = mix(p[1], c.g);
    p[2] = mix(p[2], c.b);
    p[3] = static_cast<std::uint8_t>(outA * 255.0f + 0.5f);
  }
  bool save(const std::string& path) const { return stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4) != 0; }
};

Rgba lerp(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Corners are cut to whole pixels and the far edges are left out, so rectangles that share an edge
// neither overlap nor leave a gap. One that is narrower than a pixel may draw nothing.
void rect(Canvas& c, float x0, float y0, float x1, float y1, Rgba colour) {
  for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
    for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) c.blend(x, y, colour);
}

void disc(Canvas& c, float cx, float cy, float r, Rgba colour) {
  for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
    for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      Rgba k = colour;
      // Softens the rim over one pixel, measured from the pixel's centre: with r = 30, a distance
      // of 29.5 is fully painted, 30 half and 30.5 not at all.
      k.a *= std::clamp(r - d + 0.5f, 0.0f, 1.0f);
      if (k.a > 0) c.blend(x, y, k);
    }
}

void ring(Canvas& c, float cx, float cy, float r, float width, Rgba colour) {
  for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
    for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
      // r is the outer radius, so the middle of the band lies half a width further in. With r = 31
      // and width 4 that is 29: full paint from 27.5 to 30.5, fading out by 26.5 and 31.5.
      const float d = std::fabs(std::hypot(x + 0.5f - cx, y + 0.5f - cy) - (r - width / 2));
      Rgba k = colour;
      k.a *= std::clamp(width / 2 - d + 0.5f, 0.0f, 1.0f);
      if (k.a > 0) c.blend(x, y, k);
    }
}

// A road seen from the rider's seat: sky gradient, sun, the road narrowing to the horizon.
struct Look {
  // Besides the colours, night decides the skyline: tall blocks with lit windows, or low shapes
  // tinted between ground and sky.
  Rgba skyTop, skyLow, sun, ground, road, line;
  bool night;
};

// Paints from back to front, each layer over the last: sky and ground, sun, skyline, road. The
// same seed gives the same skyline.
void scene(Canvas& c, const Look& look, int seed) {
  const float horizon = c.h * 0.46f;
  for (int y = 0; y < c.h; ++y) {
    const float t = y < horizon ? y / horizon : 1.0f;
    const Rgba sky = lerp(look.skyTop, look.skyLow, t);
    for (int x = 0; x < c.w; ++x) c.blend(x, y, y < horizon ? sky : look.ground);
  }
  disc(c, c.w * 0.68f, horizon - c.h * 0.08f, c.h * 0.11f, look.sun);
  // Skyline or dunes on the horizon.
  unsigned s = static_cast<unsigned>(seed) * 2654435761u;
  for (float x = 0; x < c.w;) {
    // One step of a simple generator per block; unsigned overflow wraps, as intended here.
    // Different bits of s give a width of 20 to 79 and a height of 30 to 149 at night or 10 to 49
    // by day.
    s = s * 1103515245u + 12345u;
    const float width = 20 + (s >> 16) % 60;
    const float height = look.night ? 30 + (s >> 8) % 120 : 10 + (s >> 8) % 40;
    Rgba k = look.night ? Rgba{0.06f, 0.07f, 0.14f, 1} : lerp(look.ground, look.skyLow, 0.35f);
    // Stops 2 short of the next block, so a sliver of sky separates them.
    rect(c, x, horizon - height, x + width - 2, horizon, k);
    if (look.night)
      for (float wy = horizon - height + 6; wy < horizon - 6; wy += 12)
        for (float wx = x + 4; wx < x + width - 8; wx += 10)
          if (((s >> static_cast<int>(wx + wy)) & 3) == 0) rect(c, wx, wy, wx + 4, wy + 5, {1, 0.85f, 0.45f, 0.9f});
    x += width;
  }
  // The road: a trapezoid from the bottom edge to a point on the horizon.
  const float cx = c.w * 0.5f;
  for (int y = static_cast<int>(horizon); y < c.h; ++y) {
    const float t = (y - horizon) / (c.h - horizon);
    // Half the road's width, from 8 at the horizon to just over half the canvas at the bottom.
    // There the road runs past both sides and blend drops the excess.
    const float half = 8 + t * c.w * 0.55f;
    for (int x = static_cast<int>(cx - half); x < static_cast<int>(cx + half); ++x) c.blend(x, y, look.road);
    // Lane lines, dashed in depth.
    const float depth = 1.0f / (t + 0.04f);
    // Depth falls from 25 at the horizon to about 1 at the bottom edge, and every other unit of it
    // is painted. A unit covers few rows far away and many close by, so the dashes grow towards
    // the viewer.
    if (std::fmod(depth, 2.0f) < 1.0f)
      for (const float lane : {-0.33f, 0.33f}) {
        // A third of the half-width to either side of the middle splits the road into three lanes.
        const float lx = cx + lane * half;
        rect(c, lx - 1 - t * 5, static_cast<float>(y), lx + 1 + t * 5, static_cast<float>(y + 1), look.line);
      }
    rect(c, cx - half, static_cast<float>(y), cx - half + 2 + t * 8, static_cast<float>(y + 1), look.line);
    rect(c, cx + half - 2 - t * 8, static_cast<float>(y), cx + half, static_cast<float>(y + 1), look.line);
  }
}

// A motorbike from behind, with its rider: the game's hero.
void bike(Canvas& c, float cx, float base, float scale, Rgba paint) {
  const Rgba tyre{0.05f, 0.05f, 0.06f, 1};
  const Rgba body{0.12f, 0.12f, 0.15f, 1};
  // base is the ground line and y grows downwards, so every part is measured up from it. Later
  // parts cover earlier ones: the lamp must follow the tail, and the visor the helmet. At scale 1
  // the figure is 140 wide and 245 tall.
  rect(c, cx - 14 * scale, base - 70 * scale, cx + 14 * scale, base, tyre);              // rear tyre
  rect(c, cx - 40 * scale, base - 120 * scale, cx + 40 * scale, base - 70 * scale, paint);  // tail and seat
  rect(c, cx - 22 * scale, base - 96 * scale, cx + 22 * scale, base - 84 * scale, {1, 0.15f, 0.1f, 1});  // lamp
  rect(c, cx - 48 * scale, base - 190 * scale, cx + 48 * scale, base - 120 * scale, body);  // rider's back
  rect(c, cx - 70 * scale, base - 176 * scale, cx - 46 * scale, base - 150 * scale, body);  // arms
  rect(c, cx + 46 * scale, base - 176 * scale, cx + 70 * scale, base - 150 * scale, body);
  disc(c, cx, base - 215 * scale, 30 * scale, paint);                                     // helmet
  rect(c, cx - 22 * scale, base - 222 * scale, cx + 22 * scale, base - 208 * scale, {0.1f, 0.1f, 0.12f, 1});
}

}  // namespace

// Returns 2 for wrong arguments, 1 if any picture could not be written and 0 when all were.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_ad_pictures <folder>\n");
    return 2;
  }
  const std::string dir = argv[1];
  const Look city{{0.05f, 0.04f, 0.16f, 1}, {0.55f, 0.22f, 0.45f, 1}, {1, 0.55f, 0.35f, 1},
                  {0.10f, 0.10f, 0.14f, 1}, {0.18f, 0.18f, 0.22f, 1}, {1, 0.9f, 0.6f, 1}, true};
  const Look coast{{0.25f, 0.50f, 0.85f, 1}, {1.0f, 0.70f, 0.45f, 1}, {1, 0.9f, 0.55f, 1},
                   {0.12f, 0.45f, 0.55f, 1}, {0.30f, 0.30f, 0.33f, 1}, {1, 1, 1, 1}, false};
  const Look desert{{0.35f, 0.60f, 0.90f, 1}, {0.95f, 0.85f, 0.65f, 1}, {1, 0.98f, 0.8f, 1},
                    {0.85f, 0.65f, 0.38f, 1}, {0.35f, 0.32f, 0.30f, 1}, {1, 0.95f, 0.5f, 1}, false};
  struct Card {
    const char* file;
    Look look;
    Rgba paint;
  };
  const Card cards[] = {{"promo_city.png", city, {1, 0.58f, 0.1f, 1}},
                        {"promo_coast.png", coast, {0.2f, 0.52f, 0.95f, 1}},
                        {"promo_desert.png", desert, {0.9f, 0.15f, 0.2f, 1}}};
  int seed = 1;
  bool ok = true;
  for (const Card& card : cards) {
    Canvas c(1024, 576);
    scene(c, card.look, seed++);
    bike(c, 512, 560, 1.15f, card.paint);
    // The save comes first in the condition, so the remaining pictures are still written after one
    // has failed.
    ok = c.save(dir + "/" + card.file) && ok;
  }
  Canvas road(640, 360);
  Look clip = city;
  // With alpha 0 blend leaves the road's pixels as they are, so scene needs no special case for a
  // road without lines.
  clip.line = {1, 1, 1, 0};  // the clip draws its own moving lane marks
  scene(road, clip, 7);
  ok = road.save(dir + "/clip_road.png") && ok;
  Canvas rider(220, 280);
  bike(rider, 110, 276, 1.0f, {1, 0.58f, 0.1f, 1});
  // Centred on the helmet, whose middle is at 276 - 215 = 61; the outer radius of 31 is one more
  // than the helmet's, so the band outlines its rim.
  ring(rider, 110, 61, 31, 4, {1, 1, 1, 0.8f});
  ok = rider.save(dir + "/clip_bike.png") && ok;
  if (!ok) std::fprintf(stderr, "make_ad_pictures: could not write to %s\n", dir.c_str());
  return ok ? 0 : 1;
}
