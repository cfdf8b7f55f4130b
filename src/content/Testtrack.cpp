#include "content/Testtrack.h"
#include "content/TesttrackHud.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/BikeModel.h"
#include "content/BikeStyles.h"
#include "content/Look.h"
#include "content/MeshKit.h"
#include "content/ModelKit.h"
#include "content/RiderModel.h"
#include "content/Textures.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "ride/AIControl.h"
#include "ride/Trackcam.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

constexpr float kGroundHalf = 400.0f;
constexpr const char* kGroundTag = "street";
constexpr const char* kDustTemplate = "Testtrack/Wheeldust";

// How the practice bike is set up: lighter wheels and a tamer engine than the controller's
// defaults, so the rear tyre grips instead of spinning away, and a little more grip overall.
struct WheelbikeTune {
  float mass = 230.0f;
  float wheelWeight = 30.0f;
  float bikePower = 5.5f;
  float shiftPower = 9.0f;
  float stiffness = 1.6f;
  float springs = 26000.0f;
  float dampers = 2600.0f;
  float travel = 0.18f;
};
constexpr WheelbikeTune kTune;

// The parts of a wheel that BikeModel builds side by side, gathered under an axle (moved by the
// suspension) and a hub (spun by the controller), both unturned in the bike's space.
GameObject& gatherWheel(engine::World& world, engine::Transform& holder, const std::string& name,
                        const std::string& axleName, const Vec3& centre) {
  GameObject& axle = ModelKit::node(world, holder, axleName, centre);
  GameObject& hub = ModelKit::node(world, axle.transform(), name + "Spin", centre);
  std::vector<engine::Transform*> parts;
  for (engine::Transform* child : holder.children()) {
    const std::string& n = child->gameObject().name();
    if (n == name || n == name + "Rim" || n == name + "Hub" || n == name + "Disc") parts.push_back(child);
  }
  for (engine::Transform* part : parts) part->setParent(&hub.transform());
  return axle;
}

engine::AudioSource& loop(GameObject& bike, const char* clip, float volume) {
  auto& source = bike.addComponent<engine::AudioSource>();
  source.setClip(clip);
  source.setLoop(true);
  source.setVolume(volume);
  return source;
}

engine::ParticleEffect& boostFlame(engine::World& world, engine::Transform& body, const Vec3& at) {
  GameObject& o = ModelKit::node(world, body, "Boostflame", at);
  auto& flame = o.addComponent<engine::ParticleEffect>(engine::ParticleEffect::Preset::Flame);
  flame.emissionRate = 0.0f;  // the controller opens it up during a boost
  flame.startSize = 0.3f;
  flame.lifetime = 0.25f;
  flame.play();
  return flame;
}

void registerDust(engine::World& world) {
  world.registerTemplate(kDustTemplate, [](engine::World& w) -> GameObject& {
    GameObject& o = w.createObject("Wheeldust");
    auto& dust = o.addComponent<engine::ParticleEffect>(engine::ParticleEffect::Preset::Sparkle);
    dust.emissionRate = 30.0f;
    dust.endColour = {0.5f, 0.5f, 0.5f, 0.0f};
    dust.startSize = 0.25f;
    dust.endSize = 0.7f;
    dust.lifetime = 0.7f;
    dust.startSpeed = 1.2f;
    dust.spreadDegrees = 60.0f;
    dust.gravity = Vec3(0.0f, 0.5f, 0.0f);
    dust.stop();
    return o;
  });
}

}  // namespace

GameObject& buildWheelbike(engine::World& world, int number) {
  const BikeInfo& info = bikeCatalogue()[static_cast<std::size_t>(number - 1)];
  const BikeLayout& layout = bikeStyleModel(info.style).layout;

  GameObject& root = world.createObject(kWheelbikeName);
  root.setTag("Player");
  auto& body = root.addComponent<engine::Rigidbody>();
  body.setMass(kTune.mass);
  // Clear of the wheels' reach, so the wheel colliders carry the bike; it still meets walls
  // and ramp edges.
  root.addComponent<engine::Collider>().setBox({0.6f, 0.7f, 1.7f}, {0.0f, 0.95f, 0.0f});

  engine::Transform& look = world.createObject("MainBody", &root.transform()).transform();
  GameObject& bar = BikeModel::build(world, look, info, number);
  // The controller turns a pivot at the steering head; the rider's hands keep the bar itself.
  GameObject& pivot = ModelKit::node(world, look, "Steerpivot", steeringHead(layout));
  bar.transform().setParent(&pivot.transform());
  GameObject& rider = RiderModel::build(world, look, layout, bar, info, number);
  (void)rider;

  const Vec3 rearAxle(0.0f, layout.rearRadius, layout.rearAxleZ);
  const Vec3 frontAxle(0.0f, layout.frontRadius, layout.frontAxleZ);
  GameObject& axleBack = gatherWheel(world, look, "RearWheel", "AxleBack", rearAxle);
  GameObject& axleFront = gatherWheel(world, bar.transform(), "FrontWheel", "AxleFront", frontAxle);

  auto& control = root.addComponent<AIControl>();
  control.activeControl = true;
  control.controlMode = AIControl::simple;
  control.bikeWheels.wheels = {&axleFront.transform().child(0)->gameObject(), &axleBack.transform().child(0)->gameObject(),
                               &axleFront, &axleBack};
  control.bikeWheels.setting.Radius = layout.rearRadius;
  control.bikeWheels.setting.Weight = kTune.wheelWeight;
  control.bikeWheels.setting.Distance = kTune.travel;
  AIControl::BikeSetting& s = control.bikeSetting;
  s.MainBody = &look.gameObject();
  s.bikeSteer = &pivot;
  s.bikePower = kTune.bikePower;
  s.shiftPower = kTune.shiftPower;
  s.stiffness = kTune.stiffness;
  s.springs = kTune.springs;
  s.dampers = kTune.dampers;
  AIControl::HitGround street;
  street.tag = kGroundTag;
  street.brakeColor = {0.55f, 0.52f, 0.48f, 0.6f};
  s.hitGround = {street};

  control.bikeSounds.IdleEngine = &loop(root, "engine_loop", 1.0f);
  control.bikeSounds.LowEngine = &loop(root, "engine_loop", 0.5f);
  control.bikeSounds.HighEngine = &loop(root, "engine_loop", 0.0f);
  control.bikeSounds.nitro = &loop(root, "booster", 0.0f);
  auto& knock = root.addComponent<engine::AudioSource>();
  knock.setClip("crash");
  knock.setVolume(0.5f);
  control.bikeSounds.lowCrash = &knock;

  GameObject& tail = ModelKit::node(world, look, "Brakelight", {0.0f, layout.headY * 0.85f, layout.rearAxleZ - 0.2f});
  auto& light = tail.addComponent<engine::Light>(engine::Light::Type::Point);
  light.colour = {1.0f, 0.12f, 0.08f};
  light.range = 1.5f;  // a glow on the ground behind the wheel, not a pool round the bike
  light.intensity = 0.0f;
  control.bikeLights.brakeLights = {&light};

  control.bikeParticles.brakeParticlePrefab = kDustTemplate;
  control.bikeParticles.shiftParticle1 = &boostFlame(world, look, layout.exhaust);
  control.bikeParticles.shiftParticle2 = &boostFlame(world, look, layout.exhaust + Vec3(-2.0f * layout.exhaust.x, 0, 0));
  return root;
}

namespace {

// The practice pad and what lies around it, as nested rectangles (x0, z0) to (x1, z1): the
// asphalt pad with the ramps on it, red-and-white kerbs round it, a gravel run-off and grass
// out to the ground's edge. None of them carries a collider: the ground's box is the surface.
struct Area {
  float x0, z0, x1, z1;
  Area grown(float by) const { return {x0 - by, z0 - by, x1 + by, z1 + by}; }
};
constexpr Area kPad{-60.0f, -60.0f, 60.0f, 330.0f};
constexpr float kKerbWidth = 1.5f, kRunoff = 16.0f;
constexpr float kStraightHalf = Textures::kRoadHalfWidth;  // the marked lanes down the middle
constexpr float kStartLine = 4.0f, kStartDepth = 1.5f;     // a little ahead of the bike at the origin

// Flat ground over x0..x1, z0..z1, in cells of about `cell` units: fog and light are worked
// out at the corners, so wide ground needs them close enough together to fade evenly.
void flat(MeshKit& kit, float x0, float x1, float z0, float z1, float cell, const engine::Vec2& uvTile) {
  if (x1 <= x0 || z1 <= z0) return;
  const int across = std::max(1, static_cast<int>(std::ceil((x1 - x0) / cell)));
  std::vector<engine::Vec2> profile;
  for (int i = 0; i <= across; ++i) profile.emplace_back(x0 + (x1 - x0) * static_cast<float>(i) / across, 0.0f);
  kit.ribbon(profile, z0, z1, std::max(1, static_cast<int>(std::ceil((z1 - z0) / cell))), uvTile);
}

// The ground between `inner` and `outer`, as four bands.
void ring(MeshKit& kit, const Area& inner, const Area& outer, float cell, const engine::Vec2& uvTile) {
  flat(kit, outer.x0, inner.x0, outer.z0, outer.z1, cell, uvTile);
  flat(kit, inner.x1, outer.x1, outer.z0, outer.z1, cell, uvTile);
  flat(kit, inner.x0, inner.x1, outer.z0, inner.z0, cell, uvTile);
  flat(kit, inner.x0, inner.x1, inner.z1, outer.z1, cell, uvTile);
}

// A kerb strip along z from 0 to `length`, its inner edge at x = 0 and its outer edge at
// the kerb's width, a low hump so it catches the light; a red and a white block every 2 units.
std::shared_ptr<engine::Mesh> kerbStrip(float length) {
  MeshKit kit;
  kit.ribbon({{0.0f, 0.0f}, {0.25f, 0.03f}, {kKerbWidth - 0.25f, 0.03f}, {kKerbWidth, 0.0f}}, 0.0f, length,
             std::max(1, static_cast<int>(length / 10.0f)), {kKerbWidth, 2.0f});
  return kit.build();
}

void kerbs(engine::World& world, const Area& pad) {
  MeshKit kit;
  // Along both sides of the straight, so the kerbs read from the start line on.
  const auto flank = kerbStrip(pad.z1 - pad.z0);
  kit.add(*flank, MeshKit::at({kStraightHalf, 0.0f, pad.z0}));
  kit.add(*flank, MeshKit::at({-kStraightHalf, 0.0f, pad.z1}, {0.0f, 180.0f, 0.0f}));
  const float alongZ = pad.z1 - pad.z0 + 2.0f * kKerbWidth, alongX = pad.x1 - pad.x0;
  const auto sides = kerbStrip(alongZ), ends = kerbStrip(alongX);
  // The long sides run the whole length, corners included; the ends fit between them.
  kit.add(*sides, MeshKit::at({pad.x1, 0.0f, pad.z0 - kKerbWidth}));
  kit.add(*sides, MeshKit::at({pad.x0, 0.0f, pad.z1 + kKerbWidth}, {0.0f, 180.0f, 0.0f}));
  kit.add(*ends, MeshKit::at({pad.x0, 0.0f, pad.z0}, {0.0f, 90.0f, 0.0f}));
  kit.add(*ends, MeshKit::at({pad.x1, 0.0f, pad.z1}, {0.0f, -90.0f, 0.0f}));
  world.createObject("Kerbs").addComponent<engine::MeshRenderer>(
      kit.build(), Look::material("Testtrack/Kerb", Vec4(1.0f), Textures::kerb()));
}

void ground(engine::World& world) {
  GameObject& o = world.createObject("Ground");
  o.setTag(kGroundTag);
  o.addComponent<engine::Collider>().setBox({2.0f * kGroundHalf, 2.0f, 2.0f * kGroundHalf}, {0.0f, -1.0f, 0.0f});
  auto surface = [&](const char* name, MeshKit& kit, const std::shared_ptr<engine::Material>& material) {
    world.createObject(name, &o.transform()).addComponent<engine::MeshRenderer>(kit.build(), material);
  };

  // The straight down the middle wears the road's lane markings, broken by a chequered
  // start line just ahead of the bike; the rest of the pad is plain.
  MeshKit lanes, line, pad, gravel, grass;
  const std::vector<engine::Vec2> across{{-kStraightHalf, 0.0f}, {kStraightHalf, 0.0f}};
  const engine::Vec2 dashes{2.0f * kStraightHalf, Textures::kDashPeriod};
  auto slices = [](float from, float to) { return std::max(1, static_cast<int>(std::ceil((to - from) / 10.0f))); };
  lanes.ribbon(across, kPad.z0, kStartLine, slices(kPad.z0, kStartLine), dashes);
  lanes.ribbon(across, kStartLine + kStartDepth, kPad.z1, slices(kStartLine + kStartDepth, kPad.z1), dashes);
  surface("Straight", lanes, Look::material("Testtrack/Straight", Vec4(1.0f), Textures::asphalt()));
  line.ribbon(across, kStartLine, kStartLine + kStartDepth, 1, {kStartDepth / 2.0f, kStartDepth / 2.0f});
  surface("Start line", line, Look::material("Testtrack/Start line", Vec4(1.0f), Textures::chequer()));
  const float flanked = kStraightHalf + kKerbWidth;
  ring(pad, {-flanked, kPad.z0, flanked, kPad.z1}, kPad, 10.0f, {4.0f, 4.0f});
  surface("Pad", pad, Look::material("Testtrack/Pad", Look::rgb(236, 236, 240), Textures::tarmac()));
  kerbs(world, kPad);

  const Area kerbed = kPad.grown(kKerbWidth), runoff = kerbed.grown(kRunoff);
  ring(gravel, kerbed, runoff, 8.0f, {2.0f, 2.0f});
  surface("Run-off", gravel, Look::material("Testtrack/Gravel", Look::rgb(196, 184, 160), Textures::gravel()));
  ring(grass, runoff, {-kGroundHalf, -kGroundHalf, kGroundHalf, kGroundHalf}, 25.0f, {5.0f, 5.0f});
  surface("Grass", grass, Look::material("Testtrack/Grass", Look::rgb(110, 150, 80), Textures::grass()));

  // Marker poles every 25 units just outside the run-off, so speed and turns read against
  // something beyond the pad.
  MeshKit posts, bands;
  for (const float x : {runoff.x0 - 2.0f, runoff.x1 + 2.0f})
    for (float z = runoff.z0; z <= runoff.z1; z += 25.0f) {
      posts.box({x - 0.12f, 0.0f, z - 0.12f}, {x + 0.12f, 1.8f, z + 0.12f});
      bands.box({x - 0.13f, 1.2f, z - 0.13f}, {x + 0.13f, 1.5f, z + 0.13f});
    }
  surface("Posts", posts, Look::material("Testtrack/Posts", Look::rgb(236, 236, 232)));
  surface("Post bands", bands, Look::material("Testtrack/Post bands", Look::rgb(230, 110, 30)));
}

// A kicker: a slab tilted nose up, its low edge at the ground at `z`.
void ramp(engine::World& world, engine::Transform& parent, float x, float z, float length, float width,
          float degrees, const std::shared_ptr<engine::Material>& material) {
  const float rad = glm::radians(degrees);
  constexpr float kThick = 0.4f;
  const Vec3 centre(x, 0.5f * length * std::sin(rad) - 0.5f * kThick * std::cos(rad),
                    z + 0.5f * length * std::cos(rad));
  GameObject& slab = ModelKit::block(world, parent, "Ramp", centre, {width, kThick, length}, material, {-degrees, 0, 0});
  slab.setTag("Ramp");
  slab.addComponent<engine::Collider>();
}

void ramps(engine::World& world) {
  engine::Transform& parent = world.createObject("Ramps").transform();
  const auto yellow = Look::material("Testtrack/Ramp", Look::rgb(236, 196, 52), Textures::grain());
  const auto blue = Look::material("Testtrack/Ramp2", Look::rgb(70, 120, 200), Textures::grain());
  ramp(world, parent, 0.0f, 70.0f, 8.0f, 5.0f, 12.0f, yellow);
  ramp(world, parent, 0.0f, 160.0f, 10.0f, 6.0f, 16.0f, blue);
  ramp(world, parent, -30.0f, 40.0f, 7.0f, 5.0f, 10.0f, yellow);
  ramp(world, parent, 35.0f, 110.0f, 9.0f, 5.0f, 14.0f, blue);
  // A table top: up, along and down again.
  GameObject& table = ModelKit::block(world, parent, "Table", {-40.0f, 0.6f, 150.0f}, {6.0f, 1.2f, 10.0f}, yellow);
  table.setTag("Ramp");
  table.addComponent<engine::Collider>();
  ramp(world, parent, -40.0f, 139.0f - 5.7f, 6.0f, 6.0f, 12.0f, blue);
}

}  // namespace

engine::SkyGradient testtrackSky() {
  // A clear, high summer sky over green country.
  return {{0.18f, 0.40f, 0.78f}, {0.76f, 0.84f, 0.90f}, {0.42f, 0.50f, 0.38f}, 0.9f};
}

void buildTesttrack(engine::World& w) {
  if (!w.hasTemplate(kDustTemplate)) registerDust(w);
  GameObject& sun = w.createObject("Sun");
  auto& sunLight = sun.addComponent<engine::Light>(engine::Light::Type::Directional);
  sunLight.colour = {1.0f, 0.95f, 0.86f};
  sun.transform().setEulerAngles({50.0f, -40.0f, 0.0f});
  if (auto* renderer = w.subsystem<engine::Renderer>()) {
    engine::RenderSettings& settings = renderer->settings();
    settings.sun = &sunLight;
    settings.ambient = {0.45f, 0.47f, 0.52f};
    settings.sky = testtrackSky();
    settings.fog = engine::Fog{};
    settings.fog.colour = settings.sky.horizon;  // the far grass melts into the sky
    settings.fog.start = 150.0f;
    settings.fog.end = 650.0f;
  }

  ground(w);
  ramps(w);
  GameObject& bike = buildWheelbike(w, 1);
  bike.transform().setPosition({0.0f, 0.3f, 0.0f});

  GameObject& rig = w.createObject("Camera rig");
  auto& chase = rig.addComponent<Trackcam>();
  chase.Target = &bike;
  auto& camera = rig.addComponent<engine::Camera>();
  camera.fieldOfView = 55.0f;
  camera.farClip = 700.0f;
  camera.main = true;
  rig.addComponent<engine::AudioListener>();
  buildTesttrackHud(w, bike);
}

}  // namespace content
