#pragma once

#include <span>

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
  // What the scene promises about its ground, so that the sky is left out where the ground
  // certainly hides it: seen from above, an unbroken surface at or above world height
  // `height` over world x in [xMin, xMax] and every z from the eye's on, bent like the world,
  // made of triangles spanning at most `cell` along world x, y and z (each is drawn flat
  // between its bent corners, so the deeper one reaches, the further it strays from the
  // curve). Not closed (the default), the sky is drawn over the whole picture wherever
  // nothing solid is.
  struct Ground {
    bool closed = false;
    float height = 0.0f;
    float xMin = 0.0f, xMax = 0.0f;
    Vec3 cell{0.0f};
  };
  Ground ground;

  // World to view space, GL convention (the camera looks down -z of view space).
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix(float aspect) const;

  static Camera* findMain(const World& world);
  // The same choice among `cameras` (in the world's order): the first enabled one flagged main,
  // else the first enabled one.
  static Camera* pickMain(std::span<Camera* const> cameras);
  std::string_view typeName() const override { return "Camera"; }
};

}  // namespace engine
