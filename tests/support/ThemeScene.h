#pragma once

#include <string>

#include "content/Look.h"
#include "content/RoadThemes.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "raceflow/ThemeManager.h"
#include "raceflow/Themes.h"
#include "world/Trackpiece.h"

namespace testing_support {

// One of the game's road themes ("city", "coast", "desert", "night" or "twoway") laid out in a
// world as the ride's loop lays it, lit by a sun and seen from the rider's seat with the
// ride's field of view and far clip.
struct ThemeScene {
  engine::Camera* camera = nullptr;
  engine::Vec3 fogColour{0.0f};

  void build(engine::World& world, engine::Renderer& renderer, const std::string& which) {
    auto& manager = world.createObject("Themes").addComponent<ThemeManager>();
    content::buildThemes(world, manager, which == "twoway");
    const bool night = which == "night";
    const std::size_t index = which == "coast" ? 1 : which == "desert" || which == "twoway" ? 2 : 0;
    Themes& theme = *manager.gameThemes[index];
    theme.gameObject().setActive(true);
    // Laid as the loop lays them: the first piece at the origin, the next one after it.
    for (std::size_t i = 0; i < theme.allChildPieces.size(); ++i)
      theme.allChildPieces[i]->transform().setPosition({0.0f, 0.0f, 2000.0f * static_cast<float>(i)});

    engine::RenderSettings& look = renderer.settings();
    look.sky = manager.skyBoxArr[index].skyboxMat[0];
    look.fog = content::roadFog();
    look.fog.colour = manager.skyBoxArr[index].fogColor[0];
    look.ambient = {0.45f, 0.47f, 0.52f};
    engine::GameObject& sunObject = world.createObject("Sun");
    sunObject.transform().setEulerAngles({40, -35, 0});
    auto& sun = sunObject.addComponent<engine::Light>(engine::Light::Type::Directional);
    sun.colour = {1.0f, 0.95f, 0.86f};
    sun.intensity = 0.75f;
    if (night) {
      const content::NightLook dark = content::nightLook();
      look.sky = dark.sky;
      look.fog.colour = dark.fogColour;
      look.ambient = dark.ambient;
      sun.colour = {0.35f, 0.4f, 0.6f};
    }
    fogColour = look.fog.colour;

    engine::GameObject& eye = world.createObject("Camera");
    eye.transform().setPosition({0.0f, 2.5f, -6.0f});
    eye.transform().setEulerAngles({6.0f, 0.0f, 0.0f});
    camera = &eye.addComponent<engine::Camera>();
    camera->fieldOfView = 40.0f;
    camera->farClip = look.fog.end;  // beyond the fog the bend would only lift fog-coloured shapes into the sky
  }

  // The world's bend on every material the themes use.
  static void bend(const engine::Vec4& qOffset) {
    for (const auto& m : content::Look::materials()) m->setVector(engine::Material::kBendParameter, qOffset);
  }
};

}  // namespace testing_support
