#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"

namespace engine {
class AudioSource;
class Light;
class Rigidbody;
}  // namespace engine

// The computer rider of a race. It moves like the player's bike (constant forward velocity,
// sideways by moving the bike) but steers itself by casting rays at the traffic, never
// crashes and boosts on a timer. Its control state is shared (static), apart from the
// player's switchboard in Gamecontrol; there is one computer rider per ride.
class AIcontrol : public engine::Component {
 public:
  // Physics layer of the things the rider keeps away from at its sides (the crash rails).
  static constexpr int kEdgeLayer = 13;

  static inline float Steerinput = 0.0f;  // -1 (left) to 1
  static inline bool Leftlean = false;
  static inline bool Rightlean = false;
  static inline bool Accel = false;
  static inline bool Deaccel = false;
  static inline bool Boosterclicked = false;  // a timed boost is on: no speed cap
  // The rider of the running race, set by CreateAIplayer; absent outside races.
  static inline engine::Ref<AIcontrol> Obj;
  static inline bool Intronow = false;  // waiting at the start line
  // Distance units ridden in this race (one unit is 4 world units), for the race bar.
  static inline float Travelleddistance = 0.0f;

  // Puts the shared state back to a standing start. The statics outlive the ride scene, so a
  // race left during a boost or a hold would otherwise hand them to the next race; the race
  // bar would also show the last race's distance until the new rider sets off.
  static void Clearsharedstate();

  float speed = 50.0f;
  float Maxspeed = 50.0f;
  float Boostermaxspeed = 0.0f;
  engine::Ref<engine::GameObject> Nitroeffect;
  engine::Ref<engine::AudioSource> Bikesound;
  engine::Ref<engine::Rigidbody> _Bikerigidbody;
  engine::Ref<engine::Light> Sportlightobj;
  engine::Ref<engine::GameObject> Carbody;  // may be absent
  engine::Ref<engine::GameObject> Chasisobj;
  // Probes: each casts from its position along its forward axis.
  engine::Ref<engine::GameObject> RaycastForward;  // the road ahead
  engine::Ref<engine::GameObject> RaycastLeft;     // the lane to dodge into
  float Initialpos = 0.0f;
  float pos_x = 0.0f, pos_y = 0.0f, pos_z = 0.0f;
  bool CheckLeftandRight = false;  // traffic seen ahead: avoidance on
  bool TakeLeftlean = false;
  bool TakeRightlean = false;
  bool Reachedboundaries = false;
  bool Checkedges = false;  // an edge at the side: the lane ray is skipped
  float carbodyeuler_x = 0.0f, carbodyeuler_y = 0.0f, carbodyeuler_z = 0.0f;
  float Rotatinvalue = 5.0f;  // degrees of body roll per unit of steering
  std::optional<engine::RaycastHit> hit;
  float Forcedir_x = 0.0f, Forcedir_y = 0.0f, Forcedir_z = 0.0f;

  void Startnow();
  // 30 s after the start and every 45 s: 4 s at the boost speed with no cap.
  void Enablebooster();
  void Resetbooster();
  // Ends the 2 s hold after touching traffic.
  void Accelarateagain();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "AIcontrol"; }

 protected:
  void onStart() override;
  void onPhysicsStep() override;
  void onAfterFrame() override;
  void onContactBegin(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;
  void onDestroy() override;

 private:
  bool cast(const engine::Vec3& origin, const engine::Vec3& direction, float length, std::uint32_t mask);
  bool castFrom(const engine::Ref<engine::GameObject>& probe, float length);
  void lookAhead(float dt);
  void avoid();
  void turnBodies(float dt);
  static void setActive(const engine::Ref<engine::GameObject>& object, bool active);
};
