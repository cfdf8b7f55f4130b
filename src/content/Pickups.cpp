#include "content/Pickups.h"

#include <string>

#include "content/Look.h"
#include "content/ModelKit.h"
#include "content/ModelLook.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ModelFile.h"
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
  animator.setLooksOnly(true);  // the turn carries the look alone; triggers stay on the object
  return animator;
}

// A coin facing along the road under a "Spin" node, so the disc turns about the upright.
void coinLook(engine::World& world, GameObject& coin, const Vec3& at) {
  GameObject& turn = ModelKit::node(world, coin.transform(), "Spin", at);
  if (const auto model = ModelLook::load(kCoinModelFile)) {
    ModelLook::instantiate(*model, world, turn.transform(), {});
    return;
  }
  // Without its file: a plain gold disc.
  ModelKit::part(world, turn.transform(), "Disc", ModelKit::wheelMesh(),
                 Look::material("Pickup/Plaingold", Look::rgb(255, 196, 40), nullptr, true), at,
                 engine::quatFromEuler({90.0f, 0.0f, 0.0f}), {kCoinRadius, 0.08f, kCoinRadius});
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

// Without the box's file: a plain crate in each look's colour.
GameObject& plainLook(engine::World& world, GameObject& turn, const char* name, const engine::Vec4& colour) {
  GameObject& look = ModelKit::node(world, turn.transform(), name, Vec3(0.0f));
  ModelKit::block(world, look.transform(), "Crate", Vec3(0.0f), Vec3(1.1f), Look::material(std::string("Pickup/Plain") + name, colour));
  return look;
}

// The pickup box: a slowly turning open cage showing either a flame (the booster) or a
// horseshoe magnet.
GameObject& buildBooster(engine::World& world) {
  GameObject& root = world.createObject("Booster");
  auto& box = root.addComponent<Checkbooster>();
  box.Currentboosterrigidbody = &roadBody(root);
  // The spawner lifts the box kBoxLift off the road: the crate floats at the bike's height
  // and its trigger reaches down to the road, so a bike riding through always meets it.
  trigger(root).setBox({1.6f, kBoxLift + 1.4f, 1.6f}, {0.0f, 0.5f * (1.4f - kBoxLift), 0.0f});

  GameObject& turn = ModelKit::node(world, root.transform(), "Spin", Vec3(0.0f));
  spinner(root, "Spin", 2.5f);
  const auto model = ModelLook::load(
      kPickupBoxModelFile,
      [](const engine::ModelFile& m) { return m.findRoot("Boosterlook") && m.findRoot("Magnetlook"); },
      "no Boosterlook and Magnetlook at its top level");
  if (model) {
    ModelLook::instantiate(*model, world, turn.transform(), {});
    box.Boosterobj = &turn.transform().find("Boosterlook")->gameObject();
    box.Magnetobj = &turn.transform().find("Magnetlook")->gameObject();
  } else {
    box.Boosterobj = &plainLook(world, turn, "Boosterlook", Look::rgb(30, 120, 230));
    box.Magnetobj = &plainLook(world, turn, "Magnetlook", Look::rgb(225, 35, 35));
  }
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
