#pragma once

#include <memory>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

namespace testing_support {

// The start of a picture test of one unlit thing: a renderer without fog, a camera at the
// origin looking down +z at `clear`, and a white emissive box of `size` at `at` (shown in its
// material's colour or texture as they are). Returns the box's material.
inline std::shared_ptr<engine::Material> flatBoxScene(TestWorld& world, const engine::Vec4& clear,
                                                      const engine::Vec3& size, const engine::Vec3& at) {
  world.addSubsystem<engine::Renderer>().settings().fog.mode = engine::Fog::Mode::Off;
  engine::Camera& camera = world.createObject("Camera").addComponent<engine::Camera>();
  camera.clear = engine::Camera::Clear::SolidColour;
  camera.clearColour = clear;
  auto material = std::make_shared<engine::Material>("Flat", engine::Vec4(1.0f));
  material->setEmissive(true);
  engine::GameObject& box = world.createObject("Box");
  box.transform().setPosition(at);
  box.addComponent<engine::MeshRenderer>(engine::Primitives::box(size), material);
  return material;
}

}  // namespace testing_support
