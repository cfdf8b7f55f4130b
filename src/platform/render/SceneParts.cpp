/*
 * Sorts a world's components by kind into cached lists of plain pointers, which own nothing, and
 * walks the world again only when a different world or structure version is passed in.
 */
#include "platform/render/SceneParts.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"

namespace engine {

SceneParts& SceneParts::refreshed(const World& world) {
  // Two worlds can share a version number, so the pointer must match too; world_ starts null,
  // which makes the first call gather.
  if (world_ == &world && version_ == world.structureVersion()) return *this;
  world_ = &world;
  version_ = world.structureVersion();
  renderers_.clear();
  lights_.clear();
  effects_.clear();
  cameras_.clear();
  world.forEachComponent<Component>([&](Component& c) {
    if (auto* r = dynamic_cast<MeshRenderer*>(&c)) {
      renderers_.push_back(r);
    } else if (auto* l = dynamic_cast<Light*>(&c)) {
      lights_.push_back(l);
    } else if (auto* e = dynamic_cast<ParticleEffect*>(&c)) {
      effects_.push_back(e);
    } else if (auto* camera = dynamic_cast<Camera*>(&c)) {
      cameras_.push_back(camera);
    }
  });
  return *this;
}

Camera* SceneParts::mainCamera(const World& world) { return Camera::pickMain(refreshed(world).cameras_); }

}  // namespace engine
