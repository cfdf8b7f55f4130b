/*
 * Converts colours between sRGB and linear light, channel by channel, and applies the display
 * curve. Single channels are clamped to 0..1 first.
 */
#include "platform/render/ColourSpace.h"

#include <algorithm>
#include <cmath>

namespace engine {

float srgbToLinear(float encoded) {
  const float c = std::clamp(encoded, 0.0f, 1.0f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float linearToSrgb(float linear) {
  const float c = std::clamp(linear, 0.0f, 1.0f);
  return c < 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

Vec3 srgbToLinear(const Vec3& encoded) { return {srgbToLinear(encoded.r), srgbToLinear(encoded.g), srgbToLinear(encoded.b)}; }

Vec3 linearToSrgb(const Vec3& linear) { return {linearToSrgb(linear.r), linearToSrgb(linear.g), linearToSrgb(linear.b)}; }

Vec3 toDisplay(const Vec3& linear) {
  const auto shoulder = [](float c) {
    if (c <= kDisplayKnee) return c;
    const float room = 1.0f - kDisplayKnee, over = c - kDisplayKnee;
    // Starts at the knee with slope 1 and approaches 1 as light grows: with the knee at 0.9, an
    // input of 1.0 gives 0.9 + 0.1 * 0.1 / 0.2 = 0.95.
    return kDisplayKnee + over * room / (over + room);
  };
  return linearToSrgb(Vec3(shoulder(linear.r), shoulder(linear.g), shoulder(linear.b)));
}

}  // namespace engine
