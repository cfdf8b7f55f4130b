#include "content/Pickups.h"

#include <string>
#include <vector>

#include "content/Look.h"
#include "content/MeshKit.h"
#include "content/ModelKit.h"
#include "content/ShapeKit.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/tween/Animator.h"
#include "world/Checkbooster.h"
#include "world/Coinset.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int kCoinsPerSet = 6;
constexpr float kCoinSpacing = 3.0f;  // along the road
constexpr float kCoinHeight = 1.0f;
constexpr float kCoinRadius = 0.45f;
constexpr float kGateHalfWidth = 6.5f;  // a little past the kerbs
constexpr float kGateHeight = 4.5f;
constexpr float kGateReach = 14.0f;  // above the highest a bike is ever let rise
constexpr float kGateDepth = 12.0f;  // along the road, from the gate on
constexpr float kBoxLift = 1.0f;  // where the spawner places a pickup box above the road

// Lit and polished, so the disc glints as it turns; the star stays bright in the dark.
std::shared_ptr<engine::Material> shiny(const std::string& name, const engine::Vec4& colour, float specular,
                                        float shininess) {
  auto material = Look::material(name, colour);
  material->setSpecular(specular);
  material->setShininess(shininess);
  return material;
}
std::shared_ptr<engine::Material> gold() { return shiny("Pickup/Gold", Look::rgb(255, 190, 36), 0.9f, 40.0f); }
std::shared_ptr<engine::Material> goldStar() {
  return Look::material("Pickup/Goldstar", Look::rgb(255, 226, 110), nullptr, true);
}

// A full turn a second about the spinner's own upright axis, for ever.
engine::AnimationClip spin(const char* target, float seconds) {
  engine::AnimationClip clip("Spin");
  clip.offsetTrack(engine::AnimProperty::Rotation,
                   {{0.0f, Vec3(0.0f)}, {seconds, Vec3(0.0f, 360.0f, 0.0f)}}, target)
      .looping();
  return clip;
}

engine::Animator& spinner(GameObject& object, const char* target, float seconds) {
  auto& animator = object.addComponent<engine::Animator>();
  animator.addState("Spin", spin(target, seconds));
  return animator;
}

// A coin facing along the road under a "Spin" node, so the disc turns about the upright.
void coinLook(engine::World& world, GameObject& coin, const Vec3& at) {
  GameObject& turn = ModelKit::node(world, coin.transform(), "Spin", at);
  const engine::Quat facingTheRoad = engine::quatFromEuler({0.0f, 90.0f, 0.0f});  // its axis from x to z
  ModelKit::part(world, turn.transform(), "Disc", ShapeKit::coinDisc(), gold(), at, facingTheRoad, Vec3(kCoinRadius));
  ModelKit::part(world, turn.transform(), "Star", ShapeKit::coinStar(), goldStar(), at, facingTheRoad, Vec3(kCoinRadius));
}

engine::Collider& trigger(GameObject& object) {
  auto& collider = object.addComponent<engine::Collider>();
  collider.setTrigger(true);
  return collider;
}

// A body that only code moves along the road: no gravity, no turning, no drifting sideways.
engine::Rigidbody& roadBody(GameObject& object) {
  auto& body = object.addComponent<engine::Rigidbody>();
  body.setUseGravity(false);
  body.setConstraints(engine::kFreezeRotation | engine::kFreezePositionX | engine::kFreezePositionY);
  return body;
}

GameObject& buildCoinset(engine::World& world) {
  GameObject& root = world.createObject("Coinset");
  auto& set = root.addComponent<Coinset>();
  set.Coinsetrigidbody = &roadBody(root);
  for (int i = 0; i < kCoinsPerSet; ++i) {
    const Vec3 at(0.0f, kCoinHeight, kCoinSpacing * static_cast<float>(i));
    GameObject& coin = ModelKit::node(world, root.transform(), "Coin" + std::to_string(i + 1), at);
    coin.setTag("Coin");
    trigger(coin).setSphere(0.7f);
    coinLook(world, coin, at);
    set.Allcoins.push_back(&coin);
    set.Allanimators.push_back(&spinner(coin, "Spin", 1.0f));
  }
  return root;
}

GameObject& buildFlyingCoin(engine::World& world) {
  GameObject& root = world.createObject("Coinobj");
  root.setTag("Dummycoin");
  trigger(root).setSphere(0.6f);
  coinLook(world, root, Vec3(0.0f));
  spinner(root, "Spin", 0.4f);  // spins fast on its way in
  return root;
}

// The open frame of a pickup box, so what it gives shows through: twelve bars round a cube.
std::shared_ptr<engine::Mesh> cageMesh() {
  return Look::mesh("Pickup/Cage", [] {
    MeshKit kit;
    constexpr float h = 0.6f, bar = 0.09f;
    for (int axis = 0; axis < 3; ++axis)
      for (const float a : {-1.0f, 1.0f})
        for (const float b : {-1.0f, 1.0f}) {
          Vec3 lo(0.0f), hi(0.0f);
          lo[axis] = -h - bar * 0.5f;
          hi[axis] = h + bar * 0.5f;
          lo[(axis + 1) % 3] = a * h - bar * 0.5f;
          hi[(axis + 1) % 3] = a * h + bar * 0.5f;
          lo[(axis + 2) % 3] = b * h - bar * 0.5f;
          hi[(axis + 2) % 3] = b * h + bar * 0.5f;
          kit.box(lo, hi);
        }
    return kit.build();
  });
}

// A flame seen from the side (z across, y up): a tongue of fire with two flickers.
std::vector<ProfilePoint> flame(float scale, float drop, float halfWidth) {
  const float points[][2] = {{0.0f, -0.42f}, {0.22f, -0.34f}, {0.31f, -0.14f}, {0.26f, 0.08f}, {0.3f, 0.3f},
                             {0.13f, 0.16f}, {0.06f, 0.46f}, {-0.06f, 0.2f}, {-0.2f, 0.34f}, {-0.21f, 0.1f},
                             {-0.31f, -0.12f}, {-0.22f, -0.34f}};
  std::vector<ProfilePoint> outline;
  for (const auto& p : points) outline.push_back({p[0] * scale, p[1] * scale - drop, halfWidth});
  return outline;
}

// Two flames crossed, an orange one round a yellow core, so the booster reads from any side.
std::shared_ptr<engine::Mesh> flameMesh(float scale, float drop, float halfWidth) {
  MeshKit kit;
  const auto side = ModelKit::slab(flame(scale, drop, halfWidth));
  kit.add(*side, MeshKit::at(Vec3(0.0f)));
  kit.add(*side, MeshKit::at(Vec3(0.0f), {0.0f, 90.0f, 0.0f}));
  return kit.build();
}

constexpr float kMagnetSpan = 0.3f;  // from the magnet's middle to each leg

// A horseshoe magnet standing in the x-y plane, poles down.
std::vector<Vec3> horseshoe(float legBottom) {
  std::vector<Vec3> path{{-kMagnetSpan, legBottom, 0.0f}};
  for (const Vec3& p : ShapeKit::arc({0.0f, 0.12f, 0.0f}, kMagnetSpan, 180.0f, 0.0f, 9)) path.push_back(p);
  path.push_back({kMagnetSpan, legBottom, 0.0f});
  return path;
}

// The pickup box: a slowly turning open cage showing either a flame (the booster) or a
// horseshoe magnet, each in its own colours.
GameObject& buildBooster(engine::World& world) {
  GameObject& root = world.createObject("Booster");
  auto& box = root.addComponent<Checkbooster>();
  box.Currentboosterrigidbody = &roadBody(root);
  // The spawner lifts the box kBoxLift off the road: the crate floats at the bike's height
  // and its trigger reaches down to the road, so a bike riding through always meets it.
  trigger(root).setBox({1.6f, kBoxLift + 1.4f, 1.6f}, {0.0f, 0.5f * (1.4f - kBoxLift), 0.0f});

  const Vec3 centre(0.0f, 0.0f, 0.0f);
  GameObject& turn = ModelKit::node(world, root.transform(), "Spin", centre);
  spinner(root, "Spin", 2.5f);

  GameObject& booster = ModelKit::node(world, turn.transform(), "Boosterlook", centre);
  ModelKit::part(world, booster.transform(), "Cage", cageMesh(), shiny("Pickup/Boostercage", Look::rgb(30, 120, 230), 0.6f, 48.0f),
                 centre);
  ModelKit::part(world, booster.transform(), "Flame",
                 Look::mesh("Pickup/Flame", [] { return flameMesh(1.3f, 0.0f, 0.06f); }),
                 Look::material("Pickup/Flame", Look::rgb(255, 110, 20), nullptr, true), centre);
  ModelKit::part(world, booster.transform(), "Flame core",
                 Look::mesh("Pickup/Flamecore", [] { return flameMesh(0.72f, 0.16f, 0.09f); }),
                 Look::material("Pickup/Flamecore", Look::rgb(255, 232, 90), nullptr, true), centre);
  box.Boosterobj = &booster;

  GameObject& magnet = ModelKit::node(world, turn.transform(), "Magnetlook", centre);
  ModelKit::part(world, magnet.transform(), "Cage", cageMesh(), shiny("Pickup/Magnetcage", Look::rgb(235, 235, 240), 0.7f, 48.0f),
                 centre);
  ModelKit::part(world, magnet.transform(), "Horseshoe",
                 Look::mesh("Pickup/Horseshoe", [] { return ShapeKit::bar(horseshoe(-0.28f), engine::kForward, 0.21f, 0.26f); }),
                 shiny("Pickup/Magnet", Look::rgb(225, 30, 30), 0.5f, 32.0f), centre);
  const auto poles = Look::mesh("Pickup/Poles", [] {
    MeshKit kit;
    for (const float side : {-1.0f, 1.0f})
      kit.box({side * kMagnetSpan - 0.105f, -0.48f, -0.13f}, {side * kMagnetSpan + 0.105f, -0.28f, 0.13f});
    return kit.build();
  });
  ModelKit::part(world, magnet.transform(), "Poles", poles, shiny("Pickup/Poles", Look::rgb(225, 228, 235), 0.9f, 64.0f), centre);
  box.Magnetobj = &magnet;
  return root;
}

// A gate across the whole road: two posts, a banner, and a trigger the bike cannot miss.
GameObject& buildGate(engine::World& world, const char* name, const char* tag, const engine::Vec4& banner,
                      const engine::Vec4& stripe) {
  GameObject& root = world.createObject(name);
  root.setTag(tag);
  // The trigger reaches far above the posts and a long way on past the gate: a bike thrown off
  // a ramp clears the banner, and a fast one moves several units a step, yet both pass.
  trigger(root).setBox({2.0f * kGateHalfWidth, kGateReach, kGateDepth}, {0.0f, 0.5f * kGateReach, 0.5f * kGateDepth});
  const auto post = Look::material("Gate/Post", Look::rgb(200, 200, 205));
  for (float side : {-1.0f, 1.0f})
    ModelKit::rod(world, root.transform(), side < 0 ? "Left post" : "Right post", {kGateHalfWidth * side, 0.0f, 0.0f},
                  {kGateHalfWidth * side, kGateHeight, 0.0f}, 0.15f, post);
  const std::string look = std::string("Gate/") + name;
  ModelKit::block(world, root.transform(), "Banner", {0.0f, kGateHeight - 0.5f, 0.0f},
                  {2.0f * kGateHalfWidth, 1.0f, 0.12f}, Look::material(look + "/Banner", banner, nullptr, true));
  // Alternate squares along the banner's face, so the gate reads from far away.
  const auto squares = Look::material(look + "/Stripe", stripe, nullptr, true);
  int index = 0;
  for (float x = -kGateHalfWidth + 0.5f; x < kGateHalfWidth; x += 2.0f, ++index)
    ModelKit::block(world, root.transform(), "Square" + std::to_string(index), {x, kGateHeight - 0.5f, -0.08f},
                    {1.0f, 1.0f, 0.04f}, squares);
  return root;
}

}  // namespace

void registerPickups(engine::World& world) {
  world.registerTemplate("Coinset", buildCoinset);
  world.registerTemplate("Coinobj", buildFlyingCoin);
  world.registerTemplate("Booster", buildBooster);
  world.registerTemplate("Checkpoint", [](engine::World& w) -> GameObject& {
    return buildGate(w, "Checkpoint", "Checkpoint", Look::rgb(30, 160, 80), Look::rgb(240, 240, 240));
  });
  world.registerTemplate("MultiplayerCheckpoint", [](engine::World& w) -> GameObject& {
    return buildGate(w, "MultiplayerCheckpoint", "Multiplayercheckpoint", Look::rgb(20, 20, 22),
                     Look::rgb(245, 245, 245));
  });
}

}  // namespace content
