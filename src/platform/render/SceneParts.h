#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleEffect;
class World;

// What the renderer draws with, gathered from the world's active objects in the world's order
// and kept while the world's structure stays as it was (World::structureVersion: no object or
// component made, destroyed, shown, hidden, enabled, disabled or moved to another parent).
// Most frames change none of that, so most frames walk none of the world's thousands of
// objects. The components' own settings (a mesh, a light's colour, a camera's main flag) are
// read where they are used, every frame.
class SceneParts {
 public:
  // Each list is gathered again first when `world` or its structure changed since the last time.
  const std::vector<MeshRenderer*>& renderers(const World& world) { return refreshed(world).renderers_; }
  const std::vector<Light*>& lights(const World& world) { return refreshed(world).lights_; }
  const std::vector<ParticleEffect*>& effects(const World& world) { return refreshed(world).effects_; }
  // As Camera::findMain.
  Camera* mainCamera(const World& world);

 private:
  SceneParts& refreshed(const World& world);

  const World* world_ = nullptr;
  std::uint64_t version_ = 0;
  std::vector<MeshRenderer*> renderers_;
  std::vector<Light*> lights_;
  std::vector<ParticleEffect*> effects_;
  std::vector<Camera*> cameras_;
};

}  // namespace engine
