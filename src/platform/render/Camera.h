#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

// A viewpoint for the renderer: it looks along its object's forward axis (+z), up along +y.
// The renderer draws through the main camera: the first active, enabled camera flagged
// `main`, else the first active, enabled camera in creation order.
class Camera : public Component {
 public:
  enum class Clear { Sky, SolidColour };

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  Clear clear = Clear::Sky;
  Vec4 clearColour{0.19f, 0.30f, 0.47f, 1.0f};  // for Clear::SolidColour
  bool main = false;

  // World to view space, GL convention (the camera looks down -z of view space).
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix(float aspect) const;

  static Camera* findMain(const World& world);
  std::string_view typeName() const override { return "Camera"; }
};

}  // namespace engine
