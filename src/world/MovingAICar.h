#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"

namespace engine {
class PhysicsWorld;
class AudioClip;
class AudioSource;
class Light;
class Material;
class Rigidbody;
}  // namespace engine

class AIvehilcecontrol;

// A traffic vehicle's body. It drives straight at 20 (towards -z when oncoming), brakes behind
// another vehicle or the player, spins its wheels near the player and parks itself in the
// spawner's pool once the player has left it more than 50 behind. It never crashes or swerves.
// Traffic has no wheel colliders: it slides on its body, which keeps it cheap and steady.
class MovingAICar : public engine::Component {
 public:
  static constexpr std::uint32_t kAllButLayer14 = ~(1u << 14);

  engine::Ref<engine::GameObject> FrontwheelL, FrontwheelR, RearwheelL, RearwheelR;  // spinning visuals
  float vehicleCenterOfMass = 0.5f;  // height of the body's centre of mass
  engine::Ref<engine::Rigidbody> Myrigidbody;
  bool Ismoving = false;
  engine::Ref<engine::GameObject> CarBody;  // the visible body whose paint is drawn
  // Paints to draw from. The body's renderer takes the drawn material itself: materials are
  // shared, so writing a texture into one would repaint every vehicle that uses it.
  std::vector<std::shared_ptr<engine::Material>> CarBodyMaterial;
  std::shared_ptr<const engine::AudioClip> Vehiclesound, Sirensoundclip;
  engine::Ref<engine::AudioSource> Thisaudio, Siresound;  // may be absent
  engine::Ref<engine::GameObject> Raycastobj;  // front probe: the obstacle ray's origin and direction
  bool IsShowLogs = false;
  std::vector<engine::Ref<engine::Light>> Brakelights;  // the first two are used
  engine::Ref<AIvehilcecontrol> AIvehicleref;
  engine::Ref<engine::GameObject> Scoretriggerobj;  // overtake trigger
  engine::Ref<engine::GameObject> Bodyobj;          // collider object: layer 12, tag "AI"
  engine::Ref<engine::GameObject> Nightmodeobj;     // lights shown at night, may be absent
  bool Istwoway = false;  // oncoming; set by the spawner, cleared when parking
  bool Checkwheelrotationnow = true;
  engine::Ref<engine::GameObject> Rampobj;  // a jump ramp carried, may be absent
  std::uint32_t Layermaskval = kAllButLayer14;
  float currentpos_x = 0.0f, currentpos_y = 0.0f, currentpos_z = 0.0f;
  float playerpos_x = 0.0f, playerpos_y = 0.0f, playerpos_z = 0.0f;
  bool Isslowdown = false;
  bool Isgrounded = false;
  std::optional<engine::RaycastHit> hit;

  // Pauses the engine and siren sources that exist.
  void Muteallsounds();
  // Every 1 s while active: parks the vehicle once it is more than 50 behind the player.
  void checkPlayerDistance();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "MovingAICar"; }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onStart() override;
  void onPhysicsStep() override;

 private:
  void pickPaint();
  void setUpSounds();
  void applyHeading();
  void lookAhead();
  void setBrakeLights(bool on);

  engine::PhysicsWorld* physics_ = nullptr;  // the world's, found at the first look
};
