/*
 * Builds a camera's view and projection matrices and picks the camera to draw through.
 */
#include "platform/render/Camera.h"

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // Inverse of the camera's pose, then z turned round: our world looks along +z, GL along -z.
  const Mat4 inverseRotation = glm::mat4_cast(glm::conjugate(t.rotation()));
  // Moves the eye to the origin before undoing the rotation. The conjugate is the inverse only for
  // a unit quaternion.
  const Mat4 pose = inverseRotation * glm::translate(Mat4(1.0f), -t.position());
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * pose;
}

Mat4 Camera::projectionMatrix(float aspect) const {
  // The projection divides by the aspect, so zero or less falls back to 1.
  return glm::perspective(glm::radians(fieldOfView), aspect > 0.0f ? aspect : 1.0f, nearClip, farClip);
}

Camera* Camera::findMain(const World& world) {
  std::vector<Camera*> cameras;
  world.forEachComponent<Camera>([&](Camera& c) { cameras.push_back(&c); });
  return pickMain(cameras);
}

Camera* Camera::pickMain(std::span<Camera* const> cameras) {
  Camera* first = nullptr;
  for (Camera* c : cameras) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->main) return c;
    // Kept as the fallback while the search goes on for a flagged camera; null if none is active.
    if (!first) first = c;
  }
  return first;
}

}  // namespace engine
