// Draws the game's icon: a sunset over a road that splits into lanes, a bike's tail light
// between them. One list of shapes gives both the scalable SVG and the PNGs of every size, so
// the two always match:  make_icons <output folder>
// The committed files under data/icons/ were made by this program; run it again to remake them.

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Shapes live in a unit square with y down, and their order in the list is the paint order. The
// PNG path tests sample points against each shape and keeps the last one that covers, while the
// SVG path scales the same numbers to 256 units and lets document order do the layering. Both cut
// the result to the same rounded square. A change to a shape's geometry, gradient or clip
// therefore has to be expressible in both writers.
struct Colour {
  double r, g, b;
};

struct Point {
  double x, y;  // 0..1, y down
};

// A convex polygon or a circle, filled with one colour (or a vertical gradient), optionally
// only above a horizon line.
struct Shape {
  std::vector<Point> polygon;  // empty for a circle
  Point centre{};
  double radius = 0;
  // Equal top and bottom colours make a flat fill, so neither writer needs a separate case for it.
  Colour top{}, bottom{};
  // The y values where top and bottom are reached. They must differ, because colourAt divides by
  // their distance.
  double gradientFrom = 0, gradientTo = 1;
  // The default of 2 lies beyond the picture, so it never clips; writeSvg emits a clip path only
  // for values below 1.
  double clipBelow = 2;  // the shape shows only where y < clipBelow
};

constexpr double kCorner = 0.18;  // of the icon's side
constexpr double kHorizon = 0.56;

Colour hex(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

// Builds the list back to front. Order matters: the lane lines have to follow the road and the
// tail light the bike, or they would be painted over.
std::vector<Shape> shapes() {
  std::vector<Shape> s;
  auto poly = [&](std::vector<Point> points, std::uint32_t colour) {
    Shape shape;
    shape.polygon = std::move(points);
    shape.top = shape.bottom = hex(colour);
    s.push_back(shape);
  };
  Shape sky;
  sky.polygon = {{0, 0}, {1, 0}, {1, kHorizon}, {0, kHorizon}};
  sky.top = hex(0x2b1d52);
  sky.bottom = hex(0xe9743a);
  // Ends the gradient where the sky polygon ends, so the full bottom colour is reached right at
  // the horizon; halfway, at y = 0.28, the two colours mix equally.
  sky.gradientTo = kHorizon;
  s.push_back(sky);
  Shape sun;
  sun.centre = {0.5, kHorizon};
  sun.radius = 0.22;
  sun.top = sun.bottom = hex(0xffc857);
  sun.clipBelow = kHorizon;
  s.push_back(sun);
  poly({{0, kHorizon}, {1, kHorizon}, {1, 1}, {0, 1}}, 0x17141f);
  poly({{0.45, kHorizon}, {0.55, kHorizon}, {0.96, 1}, {0.04, 1}}, 0x3b3a4a);
  poly({{0.485, kHorizon}, {0.495, kHorizon}, {0.36, 1}, {0.30, 1}}, 0xf3e6c4);
  poly({{0.505, kHorizon}, {0.515, kHorizon}, {0.70, 1}, {0.64, 1}}, 0xf3e6c4);
  poly({{0.46, 0.70}, {0.54, 0.70}, {0.555, 0.93}, {0.445, 0.93}}, 0x0d0b12);    // the bike from behind
  poly({{0.465, 0.76}, {0.535, 0.76}, {0.535, 0.81}, {0.465, 0.81}}, 0xff3434);  // its tail light
  return s;
}

// For each edge, the cross product's sign tells which side the point is on. A point inside a
// convex polygon never sees both signs, whichever way the corners wind. Points on an edge give
// zero and count as inside.
bool insidePolygon(const std::vector<Point>& p, double x, double y) {
  bool positive = false, negative = false;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point& a = p[i];
    const Point& b = p[(i + 1) % p.size()];
    const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    positive |= cross > 0;
    negative |= cross < 0;
  }
  return !(positive && negative);
}

bool covers(const Shape& s, double x, double y) {
  if (y >= s.clipBelow) return false;
  // This test has to come before insidePolygon, which returns true for an empty polygon.
  if (s.polygon.empty()) return std::hypot(x - s.centre.x, y - s.centre.y) <= s.radius;
  return insidePolygon(s.polygon, x, y);
}

Colour colourAt(const Shape& s, double y) {
  // Clamping holds the end colours outside the gradient's range, as the SVG gradient does by
  // default.
  const double t = std::clamp((y - s.gradientFrom) / (s.gradientTo - s.gradientFrom), 0.0, 1.0);
  return {s.top.r + (s.bottom.r - s.top.r) * t, s.top.g + (s.bottom.g - s.top.g) * t,
          s.top.b + (s.bottom.b - s.top.b) * t};
}

// Clamps the point to the inner square 0.18..0.82 and measures the distance to it. The middle of
// an edge, (0.5, 0), is exactly 0.18 away and stays in; the corner (0, 0) is about 0.25 away and
// falls out.
bool insideRoundedSquare(double x, double y) {
  const double cx = std::clamp(x, kCorner, 1 - kCorner);
  const double cy = std::clamp(y, kCorner, 1 - kCorner);
  return std::hypot(x - cx, y - cy) <= kCorner;
}

bool writePng(const std::vector<Shape>& list, int size, const std::string& path) {
  constexpr int kSamples = 4;  // per axis, for smooth edges at small sizes
  std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of a 4 by 4 grid within the pixel: offsets 0.125, 0.375,
          // 0.625 and 0.875.
          const double x = (px + (sx + 0.5) / kSamples) / size;
          const double y = (py + (sy + 0.5) / kSamples) / size;
          if (!insideRoundedSquare(x, y)) continue;
          Colour c{0, 0, 0};
          for (const Shape& s : list)
            if (covers(s, x, y)) c = colourAt(s, y);
          r += c.r;
          g += c.g;
          b += c.b;
          a += 1;
        }
      }
      unsigned char* out = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
      const double n = kSamples * kSamples;
      // Colours are averaged over the covered samples only, so edges fade by alpha alone.
      const double covered = std::max(a, 1.0);
      out[0] = static_cast<unsigned char>(std::lround(255 * r / covered));
      out[1] = static_cast<unsigned char>(std::lround(255 * g / covered));
      out[2] = static_cast<unsigned char>(std::lround(255 * b / covered));
      // Alpha is the covered share of all 16 samples, so 8 covered samples give 128.
      out[3] = static_cast<unsigned char>(std::lround(255 * a / n));
    }
  }
  return stbi_write_png(path.c_str(), size, size, 4, rgba.data(), size * 4) != 0;
}

std::string colourText(const Colour& c) {
  // Exactly fits the hash, six digits and the terminating zero.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(std::lround(c.r * 255)),
                static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
  return buf;
}

bool writeSvg(const std::vector<Shape>& list, const std::string& path) {
  constexpr double kSide = 256;
  std::ofstream out(path);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
      << "  <defs>\n    <clipPath id=\"icon\"><rect width=\"256\" height=\"256\" rx=\"" << kCorner * kSide
      << "\"/></clipPath>\n";
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Shape& s = list[i];
    // User-space units put the gradient in the same coordinates as the shapes, not relative to
    // each shape's own box.
    out << "    <linearGradient id=\"fill" << i << "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\""
        << s.gradientFrom * kSide << "\" x2=\"0\" y2=\"" << s.gradientTo * kSide
        << "\"><stop offset=\"0\" stop-color=\"" << colourText(s.top)
        << "\"/><stop offset=\"1\" stop-color=\"" << colourText(s.bottom) << "\"/></linearGradient>\n";
    if (s.clipBelow < 1)
      out << "    <clipPath id=\"above" << i << "\"><rect width=\"256\" height=\"" << s.clipBelow * kSide
          << "\"/></clipPath>\n";
  }
  out << "  </defs>\n  <g clip-path=\"url(#icon)\">\n";
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Shape& s = list[i];
    // The condition must match the one in the definitions loop, or the shape would refer to a clip
    // path that was never written.
    const std::string clip = s.clipBelow < 1 ? " clip-path=\"url(#above" + std::to_string(i) + ")\"" : "";
    const std::string fill = " fill=\"url(#fill" + std::to_string(i) + ")\"";
    if (s.polygon.empty()) {
      out << "    <circle cx=\"" << s.centre.x * kSide << "\" cy=\"" << s.centre.y * kSide << "\" r=\""
          << s.radius * kSide << "\"" << fill << clip << "/>\n";
    } else {
      out << "    <polygon points=\"";
      for (std::size_t k = 0; k < s.polygon.size(); ++k)
        out << (k ? " " : "") << s.polygon[k].x * kSide << "," << s.polygon[k].y * kSide;
      out << "\"" << fill << clip << "/>\n";
    }
  }
  out << "  </g>\n</svg>\n";
  // A stream that failed to open stays failed through all the writes, so one test here reports it.
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons <output folder>\n");
    return 2;
  }
  const std::string dir = argv[1];
  const std::vector<Shape> list = shapes();
  constexpr std::array kSizes{16, 24, 32, 48, 64, 128, 256, 512};
  for (const int size : kSizes) {
    const std::string path = dir + "/lanesplit-" + std::to_string(size) + ".png";
    if (!writePng(list, size, path)) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
      // Stops at the first failure; sizes already written stay in the folder.
      return 1;
    }
  }
  if (!writeSvg(list, dir + "/lanesplit.svg")) {
    std::fprintf(stderr, "make_icons: cannot write %s/lanesplit.svg\n", dir.c_str());
    return 1;
  }
  return 0;
}
