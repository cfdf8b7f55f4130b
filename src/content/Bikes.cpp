#include "content/Bikes.h"

#include <string>

#include "content/BikeModel.h"
#include "content/BikeWheels.h"
#include "content/BikeStyles.h"
#include "content/Look.h"
#include "content/ModelKit.h"
#include "content/RiderModel.h"
#include "content/RivalKit.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEffect.h"
#include "platform/tween/Animator.h"
#include "platform/tween/StockClips.h"
#include "ride/Gamecontrol.h"
#include "world/AIcontrol.h"

namespace content {

namespace {

using S = BikeStyle;

// Prices climb steeply towards the top bikes; bars rise with price, acceleration and handling
// shaded by style (dirt bikes turn best, cruisers least).
constexpr std::array<BikeInfo, kBikeCount> kBikes = {{
    {"Hornet 250", 0xD7261E, 0x2B2B2E, 0x2F3A4A, 0xF2F2F2, S::Naked, 0.30f, 0.35f, 0.55f, 0},
    {"Dune Scout", 0xF27A1A, 0xF4F4F0, 0x1E2A38, 0xF27A1A, S::Dirt, 0.28f, 0.45f, 0.62f, 500},
    {"Boulevard", 0x16181C, 0xB8862B, 0x5A3A22, 0x8C1C13, S::Cruiser, 0.34f, 0.38f, 0.40f, 1000},
    {"Vento 600", 0x1F5FD1, 0xF5F5F5, 0x20324F, 0xFFD23F, S::Sport, 0.45f, 0.50f, 0.60f, 1500},
    {"Atlas 900", 0x9EA7B0, 0x2C3E50, 0x3B4A3F, 0xE8E8E8, S::Tourer, 0.46f, 0.44f, 0.50f, 2500},
    {"Raven 700", 0x3E6B3A, 0xE07B24, 0x232323, 0x3E6B3A, S::Naked, 0.50f, 0.58f, 0.66f, 3500},
    {"Blaze 750", 0xF5C518, 0x1A1A1A, 0x1A1A1A, 0xF5C518, S::Sport, 0.56f, 0.60f, 0.64f, 5000},
    {"Trail Fox", 0x8CC63F, 0x1B1B1B, 0x3A3F44, 0x8CC63F, S::Dirt, 0.50f, 0.66f, 0.74f, 6500},
    {"Highway King", 0x7B1E2B, 0xD4D7DB, 0x2A2420, 0x111111, S::Cruiser, 0.55f, 0.52f, 0.48f, 8000},
    {"Meridian GT", 0x173B6C, 0xBFC5CC, 0x595F66, 0x173B6C, S::Tourer, 0.60f, 0.55f, 0.58f, 10000},
    {"Viper 900", 0x2FA84F, 0x111111, 0x1E7A3A, 0xFFFFFF, S::Sport, 0.68f, 0.68f, 0.70f, 12000},
    {"Nightblade", 0x1E2022, 0xFF6A13, 0x141414, 0xFF6A13, S::Naked, 0.66f, 0.74f, 0.76f, 14500},
    {"Storm 1000", 0xC8102E, 0xFFFFFF, 0x2B2B2B, 0xC8102E, S::Sport, 0.76f, 0.74f, 0.72f, 17000},
    {"Canyon 500", 0xE21F26, 0xFFFFFF, 0xE9E9E9, 0x1F3F8F, S::Dirt, 0.62f, 0.80f, 0.86f, 20000},
    {"Ironhorse", 0x137C7A, 0xE5C07B, 0x3B2A1E, 0x137C7A, S::Cruiser, 0.72f, 0.66f, 0.56f, 24000},
    {"Aurora 1300", 0xECE8DF, 0xB39359, 0x2E3440, 0xECE8DF, S::Tourer, 0.80f, 0.70f, 0.66f, 28000},
    {"Phantom S", 0x5B2C83, 0x00C2D1, 0x1B1030, 0x00C2D1, S::Sport, 0.86f, 0.82f, 0.80f, 33000},
    {"Thunder V2", 0xE06A1B, 0x1A1A1A, 0x1A1A1A, 0xE06A1B, S::Cruiser, 0.84f, 0.80f, 0.62f, 38000},
    {"Apex Carbon", 0x4A4F57, 0xD0021B, 0x23262A, 0xD0021B, S::Naked, 0.90f, 0.92f, 0.88f, 44000},
    {"Zenith RR", 0xD4AF37, 0x111111, 0x111111, 0xD4AF37, S::Sport, 1.00f, 0.96f, 0.92f, 50000},
}};

using engine::Vec3;

// Probe points of the computer rider, in the bike's frame: 0.15 ahead of the collider's nose,
// 0.6 up (bumper height, clear of the road), and one lane (2 units) to the left.
constexpr Vec3 kRiderProbeAhead{0.0f, 0.6f, 1.2f};
constexpr Vec3 kRiderProbeLeft{-2.0f, 0.6f, 1.2f};

engine::AudioSource& sound(engine::GameObject& bike, const char* clip, bool loop, float volume) {
  auto& source = bike.addComponent<engine::AudioSource>();
  source.setClip(clip);
  source.setLoop(loop);
  source.setVolume(volume);
  return source;
}

// An effect object that starts hidden; the bike shows it when the power-up or boost runs.
engine::ParticleEffect& effect(engine::World& world, engine::Transform& parent, const char* name, const Vec3& at,
                               engine::ParticleEffect::Preset preset) {
  engine::GameObject& object = ModelKit::node(world, parent, name, at);
  auto& particles = object.addComponent<engine::ParticleEffect>(preset);
  // Any bent material will do: they all carry the same curve.
  particles.bendMaterial = Look::material("Bike/Tyre", Look::rgb(22, 22, 24));
  object.setActive(false);
  return particles;
}

// A lean to one side and back, with a flick of the tail: what Q and E play.
engine::AnimationClip drift(const char* name, float side) {
  engine::AnimationClip clip(name);
  clip.offsetTrack(engine::AnimProperty::Rotation,
                   {{0.0f, Vec3(0.0f), engine::Ease::SineOut},
                    {0.3f, Vec3(0.0f, 10.0f * side, 14.0f * side), engine::Ease::SineInOut},
                    {0.8f, Vec3(0.0f)}},
                   "Body");
  return clip;
}

engine::Animator& chassisAnimator(engine::GameObject& chassis) {
  auto& anim = chassis.addComponent<engine::Animator>();
  const std::string any(engine::Animator::kAnyState);
  anim.addState("Ride")
      .addState("Jump", engine::StockClips::bikeJumpHop(1.5f, 0.8f, -12.0f, "Body"), "Ride")
      .addState("Leftdrift", drift("Leftdrift", -1.0f), "Ride")
      .addState("Rightdrift", drift("Rightdrift", 1.0f), "Ride")
      .addTransition(any, "Jump", "Jump")
      .addTransition(any, "Leftdrift", "Leftdrift")
      .addTransition(any, "Rightdrift", "Rightdrift");
  return anim;
}

// The computer rider's share of the bike: the parts it moves and its two probes, just ahead
// of the collider. The lane probe looks up the next lane to the left,
// where the rider dodges when that lane is clear (and to the right when it is not).
void equipRider(engine::World& world, engine::GameObject& root, AIcontrol& rider, const Gamecontrol& control,
                engine::GameObject& body) {
  rider.Bikesound = control.Bikesound;
  rider.Nitroeffect = control.Nitroeffect;
  rider.Sportlightobj = control.Sportlightobj;
  rider.Chasisobj = control.Chasisobj;
  rider.Carbody = &body;  // rolls with the steering while the chassis above it yaws
  rider.RaycastForward = &ModelKit::node(world, root.transform(), "RaycastForward", kRiderProbeAhead);
  rider.RaycastLeft = &ModelKit::node(world, root.transform(), "RaycastLeft", kRiderProbeLeft);
}

// The computer rider's kit: neon panels down both flanks and across the tail, where a player
// riding behind sees them, a glowing tail lamp, a glow after dark and a chevron overhead.
void rivalKit(engine::World& world, engine::GameObject& root, engine::Transform& look, const BikeLayout& l) {
  auto& kit = root.addComponent<RivalKit>();
  const auto neon = Look::material("Rival/Neon", Look::rgb(190, 255, 40), nullptr, true);
  const auto glow = Look::material("Rival/Tail", Look::rgb(255, 40, 30), nullptr, true);
  engine::GameObject& livery = ModelKit::node(world, look, "Rival livery", Vec3(0.0f));
  const float mid = 0.5f * (l.rearAxleZ + l.frontAxleZ), length = l.frontAxleZ - l.rearAxleZ;
  for (const float side : {-1.0f, 1.0f})
    ModelKit::block(world, livery.transform(), "Rival flank", {0.23f * side, l.hip.y - 0.12f, mid}, {0.03f, 0.12f, length},
                    neon);
  ModelKit::block(world, livery.transform(), "Rival tail board", {0.0f, l.hip.y + 0.12f, l.rearAxleZ - 0.22f},
                  {0.46f, 0.24f, 0.04f}, neon);
  ModelKit::block(world, livery.transform(), "Rival tail lamp", {0.0f, l.hip.y - 0.06f, l.rearAxleZ - 0.25f},
                  {0.36f, 0.08f, 0.04f}, glow);
  ModelKit::block(world, livery.transform(), "Rival helmet stripe", l.head + Vec3(0.0f, 0.16f, 0.0f),
                  {0.06f, 0.03f, 0.30f}, neon);
  kit.livery = &livery;

  engine::GameObject& night = ModelKit::node(world, look, "Rival glow", {0.0f, l.hip.y + 0.3f, 0.0f});
  auto& light = night.addComponent<engine::Light>(engine::Light::Type::Point);
  light.colour = {0.75f, 1.0f, 0.2f};
  light.intensity = 2.5f;
  light.range = 7.0f;
  kit.nightLight = &night;

  // A chevron pointing down at the rider, on a pivot above the helmet so it grows upwards.
  engine::GameObject& marker = ModelKit::node(world, look, "Rival marker", l.head + Vec3(0.0f, 0.7f, 0.0f));
  for (const float side : {-1.0f, 1.0f})
    ModelKit::block(world, marker.transform(), "Rival chevron", l.head + Vec3(0.16f * side, 0.86f, 0.0f),
                    {0.42f, 0.10f, 0.05f}, neon, {0.0f, 0.0f, 40.0f * side});
  kit.marker = &marker;
  livery.setActive(false);
  night.setActive(false);
  marker.setActive(false);
}

// The first object of this name at or under `t`.
engine::GameObject* findUnder(engine::Transform& t, const std::string& name) {
  if (t.gameObject().name() == name) return &t.gameObject();
  for (int i = 0; i < t.childCount(); ++i)
    if (engine::GameObject* found = findUnder(*t.child(i), name)) return found;
  return nullptr;
}

void rollingWheels(engine::GameObject& root, engine::Transform& look, const BikeLayout& l, engine::Rigidbody& body) {
  auto& wheels = root.addComponent<BikeWheels>();
  wheels.body = &body;
  for (const auto& [name, radius] : {std::pair{"RearWheel", l.rearRadius}, std::pair{"FrontWheel", l.frontRadius}}) {
    BikeWheels::Wheel w;
    w.radius = radius;
    for (const char* part : {"", "Rim", "Hub", "Disc"})
      if (engine::GameObject* o = findUnder(look, std::string(name) + part)) w.parts.emplace_back(o);
    wheels.wheels.push_back(std::move(w));
  }
}

engine::GameObject& buildBike(engine::World& world, int number) {
  const BikeInfo& info = kBikes[static_cast<std::size_t>(number - 1)];
  const BikeLayout& layout = bikeStyleModel(info.style).layout;

  engine::GameObject& root = world.createObject("SportCar" + std::to_string(number));
  root.setTag("Player");
  auto& body = root.addComponent<engine::Rigidbody>();
  body.setMass(200.0f);
  body.setDrag(0.0f);
  // Bottom at the root, so the bike stands on a road whose top is y = 0.
  root.addComponent<engine::Collider>().setBox({0.7f, 1.4f, 2.1f}, {0.0f, 0.7f, 0.0f});
  auto& control = root.addComponent<Gamecontrol>();
  auto& rider = root.addComponent<AIcontrol>();
  rider._Bikerigidbody = &body;

  control.Bikesound = &sound(root, "engine_loop", true, 0.6f);
  control.Nitrosound = &sound(root, "booster", false, 0.9f);
  control.Crashsound = &sound(root, "crash", false, 1.0f);
  control.Landsoundsource = &sound(root, "landing", false, 0.9f);
  control.Crashsounds = {engine::AudioClip::load("crash")};
  control.Carlandclips = {engine::AudioClip::load("landing")};

  // Chassis leans with the steering; Body below it plays the jump and drift clips, so the two
  // add up instead of fighting over one rotation.
  engine::GameObject& chassis = world.createObject("Chassis", &root.transform());
  engine::Transform& look = world.createObject("Body", &chassis.transform()).transform();
  engine::GameObject& bar = BikeModel::build(world, look, info, number);
  RiderModel::build(world, look, layout, bar, info, number);
  control.Chasisobj = &chassis;
  control.handle = &bar;
  control.Carjumpanim = &chassisAnimator(chassis);
  // On the bike's body: the view leans with the bike, not with the rider hanging off it.
  control.Fpsviewobj = &ModelKit::node(world, look, "Fpsview", riderEye(layout));

  engine::GameObject& lamp = ModelKit::node(world, look, "Sportlight", layout.headlamp,
                                            engine::quatFromEuler({6.0f, 0.0f, 0.0f}));
  auto& light = lamp.addComponent<engine::Light>(engine::Light::Type::Spot);
  light.colour = {1.0f, 0.95f, 0.82f};
  light.intensity = 2.5f;
  light.range = 45.0f;
  light.spotAngle = 50.0f;
  lamp.setActive(false);
  control.Sportlightobj = &light;

  auto& flame = effect(world, look, "Nitroeffect", layout.exhaust, engine::ParticleEffect::Preset::Flame);
  flame.startSize = 0.3f;
  flame.lifetime = 0.25f;
  control.Nitroeffect = &flame.gameObject();

  auto& magnet = effect(world, root.transform(), "Magneteffect", {0.0f, 0.9f, 0.0f},
                        engine::ParticleEffect::Preset::Sparkle);
  magnet.startColour = {0.55f, 0.75f, 1.0f, 1.0f};
  magnet.endColour = {0.7f, 0.4f, 1.0f, 0.0f};
  magnet.spawnRadius = 1.0f;
  magnet.startSpeed = 0.5f;
  magnet.gravity = Vec3(0.0f);
  magnet.emissionRate = 25.0f;
  magnet.lifetime = 0.8f;
  magnet.startSize = 0.25f;
  magnet.worldSpace = false;
  control.Magneteffect = &magnet.gameObject();

  control.Shieldobj = &effect(world, root.transform(), "Shieldobj", {0.0f, 0.8f, 0.0f},
                              engine::ParticleEffect::Preset::ShieldGlow).gameObject();
  control.Coineffect = {&effect(world, look, "Coineffect", {0.0f, 1.1f, 0.2f},
                                engine::ParticleEffect::Preset::Sparkle).gameObject()};
  equipRider(world, root, rider, control, look.gameObject());
  rivalKit(world, root, look, layout);
  rollingWheels(root, look, layout, body);
  return root;
}

}  // namespace

const std::array<BikeInfo, kBikeCount>& bikeCatalogue() { return kBikes; }

void registerBikes(engine::World& world) {
  for (int number = 1; number <= kBikeCount; ++number)
    world.registerTemplate("SportCar" + std::to_string(number),
                           [number](engine::World& w) -> engine::GameObject& { return buildBike(w, number); });
}

}  // namespace content
