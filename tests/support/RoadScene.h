/*
 * Builds a fixed scene from primitive shapes and constants, for tests that draw it. build fills
 * the renderer's settings, creates the objects in the caller's world and leaves camera pointing at
 * the one it made. Materials come from material(), which records them in bentMaterials, so a later
 * setBend reaches whatever place() was given here. car() makes its meshes and glass on first use
 * and shares them between cars.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"

namespace testing_support {

// A small ride-like scene for render tests: a long road with lane markings, verges, rails
// and posts, a few cars, the bike with its exhaust flame, a sun, fog and a sky. Every
// material is bent, like the game's road and traffic materials.
struct RoadScene {
  std::vector<std::shared_ptr<engine::Material>> bentMaterials;
  // Null until build has run; it points at a component created in the caller's world and is not
  // owned here.
  engine::Camera* camera = nullptr;
  std::shared_ptr<engine::Mesh> carBody_, carCabin_;
  std::shared_ptr<engine::Material> glass_;

  // Reaches only the materials registered so far, so call it after build; a material made later
  // starts without the bend.
  void setBend(const engine::Vec4& bend) {
    for (auto& m : bentMaterials) m->setVector(engine::Material::kBendParameter, bend);
  }

  // Asphalt with solid edge lines and dashed lane lines between four lanes.
  static std::shared_ptr<engine::Texture> roadTexture() {
    constexpr int kW = 256, kH = 64;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kW) * kH * 4);
    // A fixed seed gives the same speckle on every run, so pictures from different runs can be
    // compared.
    std::uint32_t noise = 12345;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        noise = noise * 1664525u + 1013904223u;
        // The top byte modulo 14 is 0 to 13, so plain asphalt is 78 to 91.
        int grey = 78 + static_cast<int>((noise >> 24) % 14);
        const float u = (static_cast<float>(x) + 0.5f) / kW;
        // Measured at texel centres, the left line covers x = 8 to 12 and the right one 243 to
        // 247.
        const bool edge = (u > 0.03f && u < 0.05f) || (u > 0.95f && u < 0.97f);
        bool dash = false;
        // Lane lines are six texels wide, x = 61 to 66 for the first, and fill the upper 32 of 64
        // rows, leaving the rest as the gap.
        for (const float lane : {0.25f, 0.5f, 0.75f})
          if (std::abs(u - lane) < 0.01f && y < kH / 2) dash = true;
        if (edge || dash) grey = 225;
        std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kW + x) * 4];
        p[0] = static_cast<std::uint8_t>(grey);
        p[1] = static_cast<std::uint8_t>(grey);
        p[2] = static_cast<std::uint8_t>(grey + 4);
        p[3] = 255;
      }
    }
    return engine::Texture::fromPixels(kW, kH, std::move(px));
  }

  // Each call makes a new material, even for a repeated name; to share one, keep the returned
  // pointer, as build does for the rail and posts.
  std::shared_ptr<engine::Material> material(const char* name, const engine::Vec4& colour) {
    bentMaterials.push_back(std::make_shared<engine::Material>(name, colour));
    return bentMaterials.back();
  }

  void place(engine::World& world, const char* name, std::shared_ptr<engine::Mesh> mesh,
             std::shared_ptr<engine::Material> mat, const engine::Vec3& at) {
    engine::GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(mat));
  }

  void car(engine::World& world, float x, float z, const engine::Vec4& colour) {
    // One test guards all three members, since they are made together.
    if (!carBody_) {
      carBody_ = engine::Primitives::box({1.9f, 0.9f, 4.4f});
      carCabin_ = engine::Primitives::box({1.6f, 0.7f, 2.2f});
      glass_ = material("Glass", {0.15f, 0.2f, 0.28f, 1});
    }
    // The body spans heights 0.2 to 1.1 and the cabin 1.1 to 1.8, so the cabin rests exactly on
    // it.
    place(world, "Car", carBody_, material("Paint", colour), {x, 0.65f, z});
    place(world, "Cabin", carCabin_, glass_, {x, 1.45f, z - 0.3f});
  }

  void build(engine::World& world, engine::Renderer& renderer) {
    using namespace engine;
    // Must be a reference: these edits are meant to land in the renderer's own settings.
    RenderSettings& s = renderer.settings();
    s.sky = SkyGradient{{0.20f, 0.42f, 0.78f}, {0.78f, 0.85f, 0.92f}, {0.4f, 0.42f, 0.4f}, 0.6f};
    s.fog.mode = Fog::Mode::Linear;
    // Needs the sky set first; sharing the horizon's colour lets the distant road fade into the
    // sky.
    s.fog.colour = s.sky.horizon;
    s.fog.start = 40;
    s.fog.end = 600;
    s.ambient = {0.42f, 0.45f, 0.52f};

    GameObject& sunObject = world.createObject("Sun");
    sunObject.transform().setEulerAngles({35, -40, 0});
    Light& sun = sunObject.addComponent<Light>(Light::Type::Directional);
    sun.colour = {1.0f, 0.95f, 0.85f};
    sun.intensity = 0.8f;

    GameObject& camObject = world.createObject("Camera");
    camObject.transform().setPosition({0, 3, -9});
    camObject.transform().setEulerAngles({7, 0, 0});
    camera = &camObject.addComponent<Camera>();
    camera->fieldOfView = 40;
    // Lies past the fog's end at 600, so shapes are fully fogged before they are clipped.
    camera->farClip = 1000;

    Extrusion road;
    road.profile = {{-6, 0}, {6, 0}};
    road.length = 2000;
    road.segments = 200;
    // One texture height covers 12 units, which makes a 6-unit dash and a 6-unit gap.
    road.vPerUnit = 1.0f / 12.0f;
    auto asphalt = material("Road", Vec4(1));
    asphalt->setMainTexture(roadTexture());
    place(world, "Road", Primitives::extrude(road), asphalt, {0, 0, -20});

    Extrusion verge;
    // Runs under the road as well, lowered by 0.05 so the two surfaces do not share a plane.
    verge.profile = {{-300, -0.05f}, {300, -0.05f}};
    verge.length = 2000;
    verge.segments = 200;
    place(world, "Grass", Primitives::extrude(verge), material("Grass", {0.33f, 0.55f, 0.25f, 1}), {0, 0, -20});

    Extrusion rail;
    rail.profile = {{-0.08f, 0.6f}, {-0.08f, 0.95f}, {0.08f, 0.95f}, {0.08f, 0.6f}};
    rail.closed = true;
    rail.length = 2000;
    rail.segments = 200;
    const auto railMesh = Primitives::extrude(rail);
    const auto metal = material("Rail", {0.75f, 0.76f, 0.78f, 1});
    place(world, "RailLeft", railMesh, metal, {-7, 0, -20});
    place(world, "RailRight", railMesh, metal, {7, 0, -20});
    const auto post = Primitives::box({0.15f, 0.9f, 0.15f});
    for (int i = 0; i < 100; ++i) {
      const float z = static_cast<float>(i) * 8.0f;
      place(world, "Post", post, metal, {-7, 0.45f, z});
      place(world, "Post", post, metal, {7, 0.45f, z});
    }

    // The road is 12 wide with four lanes of 3, so lane centres are -4.5, -1.5, 1.5 and 4.5.
    car(world, -4.5f, 22, {0.8f, 0.1f, 0.1f, 1});
    car(world, 1.5f, 38, {0.1f, 0.3f, 0.8f, 1});
    car(world, 4.5f, 70, {0.9f, 0.8f, 0.2f, 1});
    car(world, -1.5f, 110, {0.95f, 0.95f, 0.95f, 1});
    car(world, 1.5f, 180, {0.2f, 0.6f, 0.3f, 1});

    // The bike: frame and rider, with a police-red light on the car ahead and an exhaust.
    place(world, "Bike", Primitives::box({0.35f, 0.6f, 1.9f}), material("Bike", {0.1f, 0.1f, 0.12f, 1}),
          {1.5f, 0.55f, 0});
    place(world, "Rider", Primitives::sphere(0.3f), material("Helmet", {0.9f, 0.3f, 0.1f, 1}),
          {1.5f, 1.45f, 0.1f});
    GameObject& lamp = world.createObject("PoliceLight");
    lamp.transform().setPosition({-4.5f, 2.0f, 22});
    Light& red = lamp.addComponent<Light>(Light::Type::Point);
    red.colour = {1, 0.1f, 0.1f};
    red.intensity = 3;
    red.range = 8;
    GameObject& exhaust = world.createObject("Exhaust");
    exhaust.transform().setPosition({1.5f, 0.4f, -1.0f});
    ParticleEffect& flame = exhaust.addComponent<ParticleEffect>(ParticleEffect::Preset::Flame);
    // The flame is handed a material that setBend updates, so it has the road's bend to follow.
    flame.bendMaterial = asphalt;
  }
};

}  // namespace testing_support
