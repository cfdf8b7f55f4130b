#include "platform/render/SkyReach.h"

#include <algorithm>
#include <cmath>

#include "platform/render/WorldBend.h"

namespace engine {

namespace {

constexpr int kRows = 90;             // probes up each column, 8 pixels apart at 720 rows
constexpr int kRefinements = 4;       // halvings between the last hidden probe and the first open one
constexpr float kMargin = 0.012f;     // below the found bottom (4 pixels at 720), for what lies between probes
constexpr float kWidthMargin = 1.0f;  // world units inside the ground's sides

// Whether the view ray through (x, y) (normalised device coordinates) meets the ground.
class Probe {
 public:
  Probe(const Camera::Ground& ground, const SkyReach::View& v) : ground_(ground), v_(v) {
    inverse_ = glm::inverse(v.view);
    // The most a ground triangle reaches in depth, along the view's forward axis.
    span_ = glm::dot(glm::abs(Vec3(inverse_[2])), ground.cell);
  }
  // The eye above the ground and a centred perspective projection: the only case worked out.
  bool usable() const {
    const Mat4& p = v_.projection;
    return ground_.closed && ground_.xMax > ground_.xMin && eyeHeight() > 0.0f && p[2][0] == 0.0f && p[2][1] == 0.0f &&
           p[2][3] == -1.0f && p[3][3] == 0.0f;
  }
  bool hidden(float x, float y, const Vec2& bend) const {
    // The ray at view depth d: (d * ux, d * uy, -d); the ground's points drawn there are that
    // point less the bend's offset bend * d^2. Its world height less the ground's is then a
    // quadratic a d^2 + b d + c, positive at the eye.
    const float ux = x / v_.projection[0][0], uy = y / v_.projection[1][1];
    const Mat4& w = inverse_;
    const float a = -(w[0][1] * bend.x + w[1][1] * bend.y);
    const float b = w[0][1] * ux + w[1][1] * uy - w[2][1];
    // A triangle across depths d1..d1 + s is drawn up to bend * s^2 / 4 off the curve between
    // its corners: the ground is taken as that much lower, and narrower.
    const float stray = 0.25f * span_ * span_;
    const Vec2 off = glm::abs(bend) * stray;  // in view x and y
    const float c = eyeHeight() + off.x * std::abs(w[0][1]) + off.y * std::abs(w[1][1]);
    float d;
    if (std::abs(a) < 1e-9f) {
      if (b >= 0.0f) return false;
      d = -c / b;
    } else {
      const float disc = b * b - 4.0f * a * c;
      if (disc < 0.0f) return false;
      const float root = std::sqrt(disc);
      const float r1 = (-b - root) / (2.0f * a), r2 = (-b + root) / (2.0f * a);
      const float lo = std::min(r1, r2), hi = std::max(r1, r2);
      d = lo > 0.0f ? lo : hi;
      if (d <= 0.0f) return false;
    }
    if (d < v_.nearClip || d > v_.farClip) return false;
    const float vx = d * ux - bend.x * d * d, vy = d * uy - bend.y * d * d;
    const float worldX = w[0][0] * vx + w[1][0] * vy - w[2][0] * d + w[3][0];
    const float worldZ = w[0][2] * vx + w[1][2] * vy - w[2][2] * d + w[3][2];
    const float inset = kWidthMargin + off.x * std::abs(w[0][0]) + off.y * std::abs(w[1][0]);
    return worldX >= ground_.xMin + inset && worldX <= ground_.xMax - inset && worldZ >= w[3][2];
  }

 private:
  float eyeHeight() const { return inverse_[3][1] - ground_.height; }

  const Camera::Ground& ground_;
  const SkyReach::View& v_;
  Mat4 inverse_;
  float span_ = 0.0f;
};

}  // namespace

SkyReach::Bottoms SkyReach::find(const Camera::Ground& ground, const View& view, const std::vector<Vec4>& bends) {
  Bottoms bottoms;
  bottoms.fill(-1.0f);
  const Probe probe(ground, view);
  if (!probe.usable()) return bottoms;
  const auto hidden = [&](float x, float y) {
    if (bends.empty()) return probe.hidden(x, y, Vec2(0.0f));
    return std::all_of(bends.begin(), bends.end(),
                       [&](const Vec4& b) { return probe.hidden(x, y, Vec2(b) * WorldBend::kBendScale); });
  };
  Bottoms found;
  for (int c = 0; c <= kColumns; ++c) {
    const float x = -1.0f + 2.0f * static_cast<float>(c) / kColumns;
    // Up from the bottom to the first ray that may show the sky.
    int k = 0;
    const auto row = [](int i) { return -1.0f + 2.0f * static_cast<float>(i) / kRows; };
    while (k <= kRows && hidden(x, row(k))) ++k;
    if (k == 0) {
      found[static_cast<std::size_t>(c)] = -1.0f;
      continue;
    }
    if (k > kRows) {
      found[static_cast<std::size_t>(c)] = 1.0f;
      continue;
    }
    float lo = row(k - 1), hi = row(k);
    for (int i = 0; i < kRefinements; ++i) {
      const float mid = 0.5f * (lo + hi);
      (hidden(x, mid) ? lo : hi) = mid;
    }
    found[static_cast<std::size_t>(c)] = lo;
  }
  // Between two columns the edge may dip below both: each column takes its neighbours' lowest.
  for (int c = 0; c <= kColumns; ++c) {
    float lowest = found[static_cast<std::size_t>(c)];
    if (c > 0) lowest = std::min(lowest, found[static_cast<std::size_t>(c - 1)]);
    if (c < kColumns) lowest = std::min(lowest, found[static_cast<std::size_t>(c + 1)]);
    bottoms[static_cast<std::size_t>(c)] = lowest >= 1.0f ? 1.0f : std::clamp(lowest - kMargin, -1.0f, 1.0f);
  }
  return bottoms;
}

float SkyReach::share(const Bottoms& bottoms) {
  float sum = 0.0f;
  for (int c = 0; c < kColumns; ++c)
    sum += (2.0f - bottoms[static_cast<std::size_t>(c)] - bottoms[static_cast<std::size_t>(c + 1)]) * 0.25f;
  return sum / kColumns;
}

}  // namespace engine
