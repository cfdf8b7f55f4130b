#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

// A light source on its object. Directional lights shine along the object's forward axis
// (+z) over the whole scene; the renderer's sun is RenderSettings::sun or, without one, the
// first active directional light. Point and spot lights (headlights, brake and police lights)
// fade to nothing at `range`; a spot shines along forward within `spotAngle` degrees (full
// cone). A light counts while active and enabled; up to Renderer::kMaxLocalLights point and
// spot lights, the nearest to the camera, light a frame.
class Light : public Component {
 public:
  enum class Type { Directional, Point, Spot };

  Type type = Type::Point;
  Vec3 colour{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;
  float spotAngle = 30.0f;

  Light() = default;
  explicit Light(Type t) : type(t) {}

  std::string_view typeName() const override { return "Light"; }
};

}  // namespace engine
