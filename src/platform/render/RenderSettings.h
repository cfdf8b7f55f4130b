#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Light.h"

namespace engine {

// The sky: a vertical gradient over the view direction's elevation, horizon colour at the
// horizon, `top` straight up and `bottom` straight down, with a soft glow around the sun and,
// for a night, stars. Colours here and below are sRGB, as authored; lights' colours too (and
// ambient), their intensity a linear factor.
struct SkyGradient {
  Vec3 top{0.23f, 0.45f, 0.80f};
  Vec3 horizon{0.72f, 0.82f, 0.92f};
  Vec3 bottom{0.35f, 0.38f, 0.40f};
  float sunGlow = 0.6f;  // 0 hides the sun's glow
  float stars = 0.0f;    // 0 none, 1 a clear night's full field
};

// Fog over the distance from the camera: linear from `start` (no fog) to `end` (all fog), or
// exponential, 1 - exp(-density * distance).
struct Fog {
  enum class Mode { Off, Linear, Exponential };
  Mode mode = Mode::Linear;
  Vec3 colour{0.72f, 0.82f, 0.92f};
  float start = 60.0f;
  float end = 450.0f;
  float density = 0.006f;
};

// What a scene sets about its lighting and surroundings (a theme's sky and fog, the night
// values). Held by the Renderer, read when a frame is drawn; it is not reset by scene loads,
// so each scene sets what it needs when it loads.
struct RenderSettings {
  Vec3 ambient{0.35f, 0.38f, 0.45f};
  SkyGradient sky;
  Fog fog;
  // The sun; when absent, the first active directional light; with none, no sun at all.
  Ref<Light> sun;
};

}  // namespace engine
