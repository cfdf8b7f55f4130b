#include "content/RideScene.h"

#include <string>

#include "content/Look.h"
#include "content/RideHud.h"
#include "content/RoadPiece.h"
#include "content/RoadThemes.h"
#include "content/VehiclesModel.h"
#include "menus/Menupage.h"
#include "menus/PopupManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Animator.h"
#include "platform/tween/StockClips.h"
#include "raceflow/ThemeManager.h"
#include "raceflow/UIcontrol.h"
#include "ride/Camfollow.h"
#include "ride/RideStats.h"
#include "world/AIvehilcecontrol.h"
#include "world/Coinpool.h"
#include "world/CreateAIplayer.h"
#include "world/Createplayer.h"
#include "world/Loopcontrol.h"

namespace content {

namespace {

using engine::GameObject;

constexpr int kTrafficLayer = 12;  // vehicle bodies
constexpr int kRampLayer = 14;     // ramps and overtake triggers, which vehicles' rays look past

// The jolts of a crash or a landing ("Shakenow") and of a scrape ("Shakeslight"), played on
// the lens so they add to wherever the rig follows the bike.
engine::Animator& cameraShakes(GameObject& lens) {
  auto& anim = lens.addComponent<engine::Animator>();
  const std::string any(engine::Animator::kAnyState);
  anim.addState("Still")
      .addState("Shakenow", engine::StockClips::cameraShake(), "Still")
      .addState("Shakeslight", engine::StockClips::cameraShake(0.25f / 3.0f), "Still")
      .addTransition(any, "Shakenow", "Shakenow")
      .addTransition(any, "Shakeslight", "Shakeslight");
  return anim;
}

}  // namespace

void buildRideScene(engine::World& w) {
  RideStats::reset();
  // Traffic never crashes: vehicles keep their distance by their brakes alone, and one that
  // strays across a lane line slides past the next, and past a ramp truck's ramp.
  if (auto* physics = engine::PhysicsWorld::of(w)) {
    physics->ignoreLayerCollision(kTrafficLayer, kTrafficLayer);
    physics->ignoreLayerCollision(kTrafficLayer, kRampLayer);
    // Score triggers span the road and would overlap its rails all ride long; only riders
    // read trigger entries, and ramps never reach a rail.
    physics->ignoreLayerCollision(kRampLayer, RoadPiece::kBarrierLayer);
    // Nor do they read each other: in dense traffic every score trigger overlaps its
    // neighbours' (and their ramps), pairs no rider hears of. Ramps ride with the flow, at
    // traffic's one speed, so two never meet.
    physics->ignoreLayerCollision(kRampLayer, kRampLayer);
  }
  GameObject& sun = w.createObject("Sun");
  auto& sunLight = sun.addComponent<engine::Light>(engine::Light::Type::Directional);
  sunLight.colour = {1.0f, 0.96f, 0.88f};
  sunLight.intensity = 1.0f;
  sun.transform().setEulerAngles({48.0f, -35.0f, 0.0f});

  // The HUD first: the theme manager writes its diagnostic line into it when it is created.
  auto& ui = w.createObject("HUD").addComponent<UIcontrol>();
  ui.Directionlightref = &sunLight;
  const NightLook night = nightLook();
  ui.Nightcolor = night.ambient;
  ui.Nightfogcolor = night.fogColour;
  ui.Nightskybox = night.sky;
  ui.Directionlightcolor = {0.30f, 0.36f, 0.55f};  // moonlight
  const engine::Fog fog = roadFog();
  if (auto* renderer = w.subsystem<engine::Renderer>()) {
    renderer->settings().fog = fog;
    renderer->settings().ambient = {0.42f, 0.44f, 0.50f};
    renderer->settings().sun = &sunLight;
  }

  auto& themes = w.createObject("Themes").addComponent<ThemeManager>();
  buildThemes(w, themes, Menupage::Checkistwoway);
  w.createObject("Road loop").addComponent<Loopcontrol>();
  w.createObject("Spawner").addComponent<AIvehilcecontrol>();
  VehiclesModel::loadAll();  // while the ride loads, not when traffic first comes
  auto& popups = w.createObject("Popups").addComponent<PopupManager>();
  w.createObject("Coinpool").addComponent<Coinpool>();

  GameObject& spawn = w.createObject("Player spawn");
  spawn.transform().setPosition({0.0f, 0.0f, 10.0f});
  spawn.addComponent<Createplayer>();
  // The computer rider starts level with the player, one lane to the right: the same line to
  // the finish, and no rider in the other's path at the start.
  GameObject& raceStart = w.createObject("Race start");
  raceStart.transform().setPosition({2.0f, 0.0f, 10.0f});
  raceStart.addComponent<CreateAIplayer>();

  GameObject& rig = w.createObject("Camera rig");
  rig.transform().setPosition({0.0f, 3.0f, 1.0f});
  auto& follow = rig.addComponent<Camfollow>();
  // The rider's own view moves the lens mount; the shakes play on the camera below it.
  GameObject& mount = w.createObject("Lens mount", &rig.transform());
  GameObject& lens = w.createObject("Camera", &mount.transform());
  auto& camera = lens.addComponent<engine::Camera>();
  camera.fieldOfView = 40.0f;
  camera.farClip = fog.end;  // beyond the fog there is nothing to see
  // Pieces are laid well ahead of the far clip (the next one as the bike passes the marker).
  camera.ground = rideGround();
  camera.main = true;
  lens.addComponent<engine::AudioListener>();
  follow._Camobj = &camera;
  follow.Cameranim = &cameraShakes(lens);
  follow.Boostereffect = &buildBoosterEffect(w, lens);
  GameObject& look = w.createObject("Intro look");
  look.transform().setPosition({0.0f, 1.2f, 40.0f});
  follow.Lookobj = &look;

  buildRideHud(w, ui, follow, popups);
}

GameObject& buildBoosterEffect(engine::World& w, GameObject& lens) {
  GameObject& effect = w.createObject("Booster effect", &lens.transform());
  // Wind: puffs given off in the air ahead of the lens, out beside the road towards the
  // picture's sides near the horizon (about the lens's own height, as the views look down at
  // the road), that stay where they are in the world (drifting back a little), so the
  // ride's own speed streams them past the rider and out of the picture instead of holding
  // them still on the screen. Each brightens as it comes, so no puff marks where it was born.
  // They bend with the world, as the road beside them does.
  const auto bend = Look::material("Booster/Wind", Look::rgb(255, 255, 255));
  int n = 0;
  for (const float side : {-1.0f, 1.0f})
    for (const float rise : {kWindRise, kWindRise + 1.5f}) {
      GameObject& emitter = w.createObject("Wind " + std::to_string(++n), &effect.transform());
      emitter.transform().setLocalPosition({side * kWindSide, rise, kWindAhead});
      auto& p = emitter.addComponent<engine::ParticleEffect>();
      p.worldSpace = true;
      p.bendMaterial = bend;
      p.direction = {0.0f, 0.0f, -1.0f};
      p.spreadDegrees = 4.0f;
      p.startSpeed = 6.0f;
      p.lifetime = 0.5f;
      p.emissionRate = 120.0f;
      p.spawnRadius = 1.0f;
      p.startSize = 0.4f;
      p.endSize = 0.9f;
      p.maxParticles = 80;
      p.startColour = {0.9f, 0.97f, 1.0f, 0.25f};
      p.endColour = {0.8f, 0.92f, 1.0f, 0.8f};
    }
  effect.setActive(false);
  return effect;
}

void collectBentMaterials(engine::World&) {
  if (UIcontrol::Obj) UIcontrol::Obj->allMaterials = Look::materials();
}

}  // namespace content
