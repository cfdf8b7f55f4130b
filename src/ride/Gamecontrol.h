#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class Collider;
class AudioClip;
class AudioSource;
class Light;
class Rigidbody;
class Text;
}  // namespace engine

class Camfollow;
class UIcontrol;

// The player's bike during a ride. Its static fields are the ride's switchboard: the in-ride
// buttons write the steering, throttle, brake and booster flags, and everything that moves
// reads Gamestopnow and Intronow. They live for the whole run, not for one ride.
class Gamecontrol : public engine::Component {
 public:
  enum Controltype { Keys = 0, Mobile = 1 };

  static inline float Steerinput = 0.0f;
  static inline bool Leftlean = false;
  static inline bool Rightlean = false;
  static inline bool Accel = false;
  static inline bool Deaccel = false;
  static inline bool Boosterclicked = false;
  static inline bool Magnetpower = false;
  static inline engine::Ref<Gamecontrol> Obj;
  static inline bool Gamestopnow = false;
  static inline bool Intronow = true;
  static inline int Collectedcoins = 0;
  static inline float Travelleddistance = 0.0f;
  // Soak runs and benchmarks only (never the menus): the whole ride is crash-proof, as under
  // the shield, so it runs its full length.
  static inline bool Shieldedride = false;

  Controltype _Controltype = Mobile;
  float Health = 100.0f;
  std::vector<engine::Ref<engine::GameObject>> Coineffect;
  float speed = 0.0f;
  float Maxspeed = 50.0f;
  engine::Ref<engine::GameObject> Nitroeffect;
  engine::Ref<engine::GameObject> Magneteffect;
  engine::Ref<engine::AudioSource> Bikesound;
  engine::Ref<engine::AudioSource> Nitrosound;
  engine::Ref<engine::AudioSource> Crashsound;
  engine::Ref<engine::AudioSource> Landsoundsource;
  std::vector<std::shared_ptr<const engine::AudioClip>> Crashsounds;
  std::vector<std::shared_ptr<const engine::AudioClip>> Carlandclips;
  engine::Ref<engine::Rigidbody> _Bikerigidbody;
  bool IsBooster = false;
  engine::Ref<UIcontrol> _UIcontrolobj;
  engine::Ref<engine::GameObject> Fpsviewobj;
  engine::Ref<engine::GameObject> Chasisobj;
  engine::Ref<engine::GameObject> Shieldobj;
  engine::Ref<Camfollow> _camfollowobj;
  float Boostercount = 0.0f;
  float Boostermaxspeed = 0.0f;
  engine::Ref<engine::Light> Sportlightobj;
  float initialpos = 0.0f;
  bool Missionfinished = false;
  engine::Ref<engine::Text> speedometerText;
  engine::Ref<engine::Animator> Carjumpanim;
  float initialSpeed = 10.0f;
  engine::Vec3 pos{0.0f};
  bool Reachedboundarieds = false;
  engine::Ref<engine::GameObject> handle;
  float handleXRot = -23.45f;
  engine::Vec3 Forcedir{0.0f};
  bool Dontcrashnow = false;
  bool IsInAir = false;

  void Startnow();
  void Stopgamenow();
  void Makeallplayersstatic();
  void Resumegamenow();
  void EnableMagnet();
  void ResetMagnet();
  void Disableshieldnow();
  // The mission's objective is met: crash-proof from now on, results follow.
  void Objectivemet();

  // Contacts and pick-ups. Downforce runs 1 s after a ramp: it pushes the bike back down and
  // scores the jump as a stunt, unless the ride has stopped meanwhile (then it only pushes).
  void Downforce();
  // 0.3 s after a crash: the controls go and the broken-glass overlay shows.
  void Showcrashedpage();
  // Replays the first coin sparkle, if the bike has one.
  void Checkcoineffect();
  // Counts one collected coin, towards a coins mission too.
  void CheckCoincollectfunc();
  void PlayCarlandsound();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "Gamecontrol"; }

 protected:
  void onCreate() override;
  void onStart() override;
  void onPhysicsStep() override;
  void onAfterFrame() override;
  void onContactBegin(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  void steer();
  void leanChassis(float dt);
  void runBooster(float dt);
  void handleKeys();
  void setBoosterFill();
  void showDistance();
  void launchOffRamp(const engine::GameObject& ramp);
  // Health is never taken under the shield, after an objective, or in a shielded ride.
  bool crashProof() const { return Dontcrashnow || Shieldedride; }
  // Adds to the booster charge, held within 0..100, and shows it.
  void addBooster(float amount);
  void crash();
  void shakeCamera(const char* trigger);
  void countOvertake(engine::GameObject& trigger);
  void reachRaceFinish();
  static void setActive(const engine::Ref<engine::GameObject>& object, bool active);
};
