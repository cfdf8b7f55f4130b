/*
 * Runs the player's bike during a ride, from the start signal to a crash or a met objective. Each
 * physics step turns the steering and throttle flags into a speed and a lane position, and the
 * booster, run last, sets the speed the following step uses. Contacts and triggers change health,
 * airborne state, booster charge and mission counts, which end in either crash() or
 * Objectivemet(). Gamestopnow and Intronow gate both the physics step and the read-outs;
 * Stopgamenow and Resumegamenow are a pair, and much of what one switches off the other restores.
 * Delayed steps are scheduled by name through invoke.
 */
#include "ride/Gamecontrol.h"

#include <algorithm>
#include <cmath>

#include "menus/Menupage.h"
#include "menus/PopupManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEffect.h"
#include "platform/tween/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "raceflow/UIcontrol.h"
#include "ride/Camfollow.h"
#include "ride/RideStats.h"
#include "world/AIcontrol.h"
#include "world/AIvehilcecontrol.h"

namespace {
constexpr float kSteerStep = 0.05f;   // a full lock from the centre takes 20 steps
// Bound on x either side of the road's centre; touching it sets Reachedboundarieds, which makes
// the chassis stand upright.
constexpr float kLaneLimit = 5.0f;
constexpr float kLeanRate = 3.5f;
constexpr float kCrashSpeed = 15.0f;  // slower touches have no effect at all
constexpr float kJumpPush = 10.0f;    // downward velocity change of the downforce
}  // namespace

// These strings match the ones passed to invoke and cancelInvoke further down, so a renamed method
// needs both places changed.
const engine::Operations& Gamecontrol::operations() const {
  static const engine::Operations ops{
      engine::op("Startnow", &Gamecontrol::Startnow),
      engine::op("Stopgamenow", &Gamecontrol::Stopgamenow),
      engine::op("Makeallplayersstatic", &Gamecontrol::Makeallplayersstatic),
      engine::op("Resumegamenow", &Gamecontrol::Resumegamenow),
      engine::op("EnableMagnet", &Gamecontrol::EnableMagnet),
      engine::op("ResetMagnet", &Gamecontrol::ResetMagnet),
      engine::op("Disableshieldnow", &Gamecontrol::Disableshieldnow),
      engine::op("Downforce", &Gamecontrol::Downforce),
      engine::op("Showcrashedpage", &Gamecontrol::Showcrashedpage),
      engine::op("Checkcoineffect", &Gamecontrol::Checkcoineffect),
      engine::op("CheckCoincollectfunc", &Gamecontrol::CheckCoincollectfunc),
      engine::op("PlayCarlandsound", &Gamecontrol::PlayCarlandsound),
  };
  return ops;
}

// Skips references that were never set, so callers can switch optional effects without testing
// each one.
void Gamecontrol::setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

void Gamecontrol::onCreate() {
  Boosterclicked = false;
  Deaccel = false;
  Accel = false;
  Rightlean = false;
  Leftlean = false;
}

void Gamecontrol::onStart() {
  _Controltype = Mobile;
  speed = initialSpeed;
  setActive(Magneteffect, false);
  // While a popup is showing, the ride is not started from here; Startnow then has to be called by
  // name from elsewhere.
  if (!PopupManager::_instance || !PopupManager::_instance->isShowingPopup) invoke("Startnow", 0.0f);
  if (UIcontrol::Obj) _UIcontrolobj = UIcontrol::Obj;
  if (Camfollow::Obj) _camfollowobj = Camfollow::Obj;
  Boostermaxspeed = Maxspeed + 20.0f;
  if (Menupage::Nightmode && Sportlightobj) Sportlightobj->gameObject().setActive(true);
  _Bikerigidbody = gameObject().getComponent<engine::Rigidbody>();
  // Travelleddistance is measured from this z, so it must be read before the bike moves.
  initialpos = transform().position().z;
  Magnetpower = false;
}

void Gamecontrol::Startnow() {
  if (Bikesound) Bikesound->play();
  Intronow = false;
  // The body itself may not rotate, so knocks cannot tip it over; the visible lean is put on
  // Chasisobj instead.
  if (_Bikerigidbody) _Bikerigidbody->setConstraints(engine::kFreezeRotation);
}

// ------------------------------------------------------------------ motion

void Gamecontrol::steer() {
  if (_Controltype == Keys) {
    Steerinput = world().input().getAxis("Horizontal");
  } else if (!UIcontrol::IsTilt) {
    // Button steering moves a fixed amount per physics step, not per second. Left wins when both
    // flags are set.
    if (Leftlean) {
      Steerinput = std::clamp(Steerinput - kSteerStep, -1.0f, 1.0f);
    } else if (Rightlean) {
      Steerinput = std::clamp(Steerinput + kSteerStep, -1.0f, 1.0f);
    } else if (Steerinput > 0.0f) {
      // Self-centring stops exactly at 0: from 0.03 the step would give -0.02, and the max turns
      // that into 0. Without it the input would flicker around the centre.
      Steerinput = std::max(0.0f, Steerinput - kSteerStep);
    } else {
      Steerinput = std::min(0.0f, Steerinput + kSteerStep);
    }
  } else {
    const engine::Input& in = world().input();
    // With a sensitivity of 1, an x acceleration of about 0.17 already gives full lock, as 6 x
    // 0.17 is just over 1.
    Steerinput = std::clamp(6.0f * in.tiltSensitivity() * in.acceleration().x, -1.0f, 1.0f);
  }
}

// Blends the chassis a fraction of the way to its target each step, so the lean eases in; at a
// step of 0.02 s, kLeanRate covers 7% of the remaining angle. Upright is the target at the lane
// edge, and at 5 or slower, where the blend is much quicker. Otherwise the roll is up to 10
// degrees by Steerinput.
void Gamecontrol::leanChassis(float dt) {
  if (!Chasisobj) return;
  engine::Transform& chassis = Chasisobj->transform();
  const engine::Quat upright(1.0f, 0.0f, 0.0f, 0.0f);
  if (speed > 5.0f && Reachedboundarieds) {
    chassis.setRotation(engine::nlerpClamped(chassis.rotation(), upright, kLeanRate * dt));
  } else if (speed > 5.0f) {
    const engine::Quat roll = engine::quatFromEuler({0.0f, 0.0f, 10.0f * Steerinput});
    chassis.setRotation(engine::nlerpClamped(chassis.rotation(), roll, kLeanRate * dt));
    if (handle) {
      engine::Transform& bar = handle->transform();
      // The quaternion's z component read as degrees: a value near 0, kept as the bike does.
      const float q = bar.rotation().z;
      bar.setRotation(engine::nlerpClamped(bar.rotation(), engine::quatFromEuler({handleXRot, 0.0f, q}), 5.0f * dt));
    }
  } else {
    chassis.setRotation(engine::nlerpClamped(chassis.rotation(), upright, 25.0f * dt));
  }
}

void Gamecontrol::onPhysicsStep() {
  // Velocity and position are written below, so a stopped ride must leave before any of it.
  if (Gamestopnow || Intronow) return;
  const float dt = world().clock().physicsStep();

  steer();

  // Coasting falls back at 8 per second until initialSpeed. Braking is applied on top: above
  // initialSpeed without throttle the bike loses 18 per second, while throttle and brake together
  // cancel out.
  if (Accel) {
    speed += 10.0f * dt;
  } else if (speed > initialSpeed) {
    speed -= 8.0f * dt;
  }
  if (Deaccel) speed -= 10.0f * dt;

  pos = transform().position();
  // At full lock, crossing from one lane limit to the other (10 units) takes about 67 steps.
  pos.x += 0.15f * Steerinput;  // sideways by moving the bike, never by its velocity

  const bool closeView = _camfollowobj && _camfollowobj->Camviewvalue == 4;
  // Reachedboundarieds still holds the previous step's result here, since it is worked out after
  // the position clamp below.
  if (!closeView && !IsInAir) leanChassis(dt);

  // Skipped while the booster is pressed, because runBooster holds a speed that may exceed
  // Maxspeed. On release this brings the speed back under the limit in one step.
  if (!Boosterclicked) speed = std::clamp(speed, 5.0f, Maxspeed);

  // The body's own vertical velocity is carried over, so gravity and the lift from launchOffRamp
  // survive; a 0 here would cancel every jump. Sideways velocity is dropped.
  Forcedir = engine::Vec3(0.0f, _Bikerigidbody ? _Bikerigidbody->velocity().y : 0.0f, speed);
  if (IsInAir) speed = std::max(speed, 60.0f);  // felt from the next step on
  if (_Bikerigidbody) _Bikerigidbody->setVelocity(Forcedir);

  pos.x = std::clamp(pos.x, -kLaneLimit, kLaneLimit);
  pos.y = std::clamp(pos.y, 0.0f, 10.0f);
  Reachedboundarieds = pos.x >= kLaneLimit || pos.x <= -kLaneLimit;
  // 5 is also the floor of the speed clamp, so a bike braked right down to it no longer shifts
  // sideways.
  if (speed > 5.0f) transform().setPosition(pos);

  // Four units of road count as one of distance: 400 units along z read as 100.
  Travelleddistance = (pos.z - initialpos) * 0.25f;
  RideStats::distance = Travelleddistance;

  runBooster(dt);
}

void Gamecontrol::runBooster(float dt) {
  if (Boosterclicked && Boostercount > 0.0f) {
    Boostercount -= 10.0f * dt;  // a full charge lasts 10 s
    setBoosterFill();
    // IsBooster marks a boost under way, so the count, the effects and the target speed are set
    // once, on its first step.
    if (!IsBooster) {
      IsBooster = true;
      ++RideStats::boosts;
      if (_camfollowobj) setActive(_camfollowobj->Boostereffect, true);
      setActive(Nitroeffect, true);
      // The target is fixed for the whole boost. If Maxspeed were 100, boosting from 60 would give
      // 100 (80 raised to the minimum), from 95 would give 115, and from 100 would give 120.
      Boostermaxspeed = std::clamp(speed + 20.0f, Maxspeed, Maxspeed + 20.0f);
    }
    speed = Boostermaxspeed;
  } else if (IsBooster) {
    // Reached once per boost, when the button is released or the charge runs out, because
    // IsBooster is cleared here.
    if (_camfollowobj) setActive(_camfollowobj->Boostereffect, false);
    setActive(Nitroeffect, false);
    IsBooster = false;
    if (Nitrosound && Nitrosound->isPlaying()) Nitrosound->stop();
  }
}

void Gamecontrol::setBoosterFill() {
  if (_UIcontrolobj && _UIcontrolobj->Boosterfillimg) _UIcontrolobj->Boosterfillimg->setFillAmount(Boostercount / 100.0f);
}

// ------------------------------------------------------------------ frame

void Gamecontrol::handleKeys() {
  const engine::Input& input = world().input();
  if (input.getKeyDown(engine::Key::LeftControl)) {
    Boostercount = 100.0f;
    setBoosterFill();
  }
  if (Carjumpanim) {
    if (input.getKeyDown(engine::Key::Q)) Carjumpanim->setTrigger("Leftdrift");
    if (input.getKeyDown(engine::Key::E)) Carjumpanim->setTrigger("Rightdrift");
  }
  if (input.getKeyDown(engine::Key::F)) EnableMagnet();
}

void Gamecontrol::onAfterFrame() {
  // Comes before the stop test, so the key shortcuts also respond during the intro and while the
  // ride is stopped.
  handleKeys();
  if (Gamestopnow || Intronow) return;
  if (_UIcontrolobj) {
    UIcontrol& ui = *_UIcontrolobj;
    showDistance();
    // Length of the whole velocity, vertical part included, so during a jump it can read higher
    // than speedometerText, which shows speed alone.
    if (ui.Bikespeedtext && _Bikerigidbody)
      ui.Bikespeedtext->setText(std::to_string(static_cast<int>(std::ceil(glm::length(_Bikerigidbody->velocity())))));
  }
  if (speedometerText) speedometerText->setText(std::to_string(static_cast<int>(std::ceil(speed))));
  // Stays true on every later frame once the target is reached, so Objectivemet is called
  // repeatedly and has to tolerate that.
  if (Menupage::Missionmode && _UIcontrolobj && Travelleddistance >= _UIcontrolobj->Distancetarget &&
      _UIcontrolobj->Missiontype == 1) {
    Objectivemet();
  }
}

void Gamecontrol::showDistance() {
  if (_UIcontrolobj && _UIcontrolobj->Ingamedistancetravelled)
    _UIcontrolobj->Ingamedistancetravelled->setText(std::to_string(static_cast<int>(std::ceil(Travelleddistance))));
}

// Shared end of the mission types: coins (0), distance (1), heavy overtakes (2), stunts (4), and
// any checkpoint. The shield and crash protection are renewed on each call, but Missionfinished
// lets the announcement through only once.
void Gamecontrol::Objectivemet() {
  Dontcrashnow = true;
  setActive(Shieldobj, true);
  if (!Missionfinished) {
    if (UIcontrol::Obj) UIcontrol::Obj->invoke("ShowmissionFinished", 0.0f);
    Missionfinished = true;
  }
}

// ------------------------------------------------------------------ stop and resume

void Gamecontrol::Stopgamenow() {
  if (_Bikerigidbody) _Bikerigidbody->setKinematic(true);
  Gamestopnow = true;
  Magnetpower = false;
  // A crash stops the ride inside a physics step, after the step has counted its distance but
  // before the frame's read-outs: show the distance the results page will pay for.
  showDistance();
  if (Bikesound) Bikesound->stop();
  if (Nitrosound) Nitrosound->stop();
  setActive(Nitroeffect, false);
  setActive(Magneteffect, false);
  if (Menupage::IsMultiplayer) {
    const AIcontrol* rider = _UIcontrolobj ? _UIcontrolobj->_AIplayerref.get() : nullptr;
    engine::Log::info("Exists in this....multiplayer" + (rider ? rider->gameObject().name() : std::string()));
  }
  // Makeallplayersstatic does not check whether the ride is running again, so a resume must come
  // later than this one second or traffic would freeze after it. The automatic multiplayer resume
  // waits two.
  invoke("Makeallplayersstatic", 1.0f);
}

void Gamecontrol::Makeallplayersstatic() {
  if (!AIvehilcecontrol::Obj) return;
  for (const auto& body : AIvehilcecontrol::Obj->Allvehiclesrigidbodies)
    if (body) body->setKinematic(true);
}

void Gamecontrol::Resumegamenow() {
  if (AIvehilcecontrol::Obj) {
    for (const auto& body : AIvehilcecontrol::Obj->Allvehiclesrigidbodies)
      if (body) body->setKinematic(false);
  }
  if (_UIcontrolobj) {
    setActive(_UIcontrolobj->Ingamecontrols, true);
    setActive(_UIcontrolobj->Glasseffectimage, false);
  }
  if (_Bikerigidbody) _Bikerigidbody->setKinematic(false);
  Gamestopnow = false;
  if (Bikesound) Bikesound->play();
  // Has to be refilled along with the shield: the crash test in onContactBegin looks only at
  // Health, so with 0 left even a contact that costs nothing would crash the bike again.
  Health = 100.0f;
  setActive(Shieldobj, true);
  Dontcrashnow = true;
  invoke("Disableshieldnow", 3.0f);
  // Controls held at the moment of the stop would otherwise still act. With Boosterclicked
  // cleared, the next physics step also closes a boost that the stop interrupted.
  Boosterclicked = false;
  Deaccel = false;
  Accel = false;
  Rightlean = false;
  Leftlean = false;
  if (Chasisobj) Chasisobj->transform().setRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  Steerinput = 0.0f;
  if (Menupage::IsMultiplayer && _UIcontrolobj && _UIcontrolobj->_AIplayerref) {
    if (auto* body = _UIcontrolobj->_AIplayerref->_Bikerigidbody.get()) body->setKinematic(false);
  }
}

void Gamecontrol::EnableMagnet() {
  Magnetpower = true;
  // Drops the pending end of an earlier magnet, so each pickup gives a full 7 s: pickups at 0 s
  // and 5 s end at 12 s, not at 7 s.
  cancelInvoke("ResetMagnet");
  invoke("ResetMagnet", 7.0f);
  setActive(Magneteffect, true);
}

void Gamecontrol::ResetMagnet() {
  Magnetpower = false;
  setActive(Magneteffect, false);
}

void Gamecontrol::Disableshieldnow() {
  setActive(Shieldobj, false);
  Dontcrashnow = false;
}

// ------------------------------------------------------------------ contacts

namespace {

// The object a contact stands for: where a tag sits on the touched collider itself (a
// vehicle's "AI" body collider is a child of its rigid body) that object, else the body's.
engine::GameObject& touched(const engine::Collision& collision) {
  engine::GameObject* collider = collision.colliderObject;
  if (collider && (!collision.gameObject || !collider->compareTag("Untagged"))) return *collider;
  // The caller makes sure one of the two pointers is set. A collider without a body has already
  // been returned above, so what arrives here has a body.
  return collision.gameObject ? *collision.gameObject : *collider;
}

}  // namespace

void Gamecontrol::onContactBegin(const engine::Collision& collision) {
  if (!collision.colliderObject && !collision.gameObject) return;
  engine::GameObject& other = touched(collision);
  engine::Log::info("Col tag :: " + other.tag() + " Col Name :: " + std::string(other.parentName()));
  // A landing still gets past this, because onPhysicsStep raises an airborne bike to at least 60.
  if (speed < kCrashSpeed) return;

  if (other.compareTag("AI")) {
    if (Crashsound && !Crashsounds.empty()) {
      Crashsound->setClip(world().random().pick(Crashsounds));
      Crashsound->play();
    }
    // Takes as much as a full Health, so one unprotected hit on traffic is enough.
    if (!crashProof()) Health -= 100.0f;
    shakeCamera("Shakenow");
    // The Gamestopnow test keeps further contacts during the same crash from counting it again and
    // scheduling its pages twice.
    if (Health <= 0.0f && !Gamestopnow) crash();
    return;
  }
  const bool road = other.compareTag("Base");
  // Anything but traffic and road lands here, ramps included; a running boost ploughs through
  // without loss.
  if (!road && !IsBooster) {
    if (!crashProof()) Health -= 10.0f;  // a scrape: only traffic ends the ride
    shakeCamera("Shakeslight");
  }
  if (road && IsInAir) {
    IsInAir = false;
    shakeCamera("Shakenow");
    PlayCarlandsound();
  }
  if (other.compareTag("Ramp")) {
    launchOffRamp(other);
    other.setActive(false);
    IsInAir = true;
    if (Carjumpanim) Carjumpanim->setTrigger("Jump");
    // Hitting a second ramp within the second restarts the wait, so the two make one push down and
    // one scored stunt.
    cancelInvoke("Downforce");
    invoke("Downforce", 1.0f);
  }
}

// The ramp vanishes the moment it is touched, so its contact alone would barely lift the bike
// and leave it under the vehicle carrying the ramp; instead the bike leaves along the ramp's
// slope at its riding speed, which clears the cab.
void Gamecontrol::launchOffRamp(const engine::GameObject& ramp) {
  if (!_Bikerigidbody) return;
  const engine::Vec3 along = ramp.transform().forward();
  // A ramp whose forward axis has almost no z part would make the division below blow up.
  if (std::abs(along.z) < 1e-3f) return;
  // Height gained per unit forward, whichever way the ramp faces. For a 30 degree slope it is
  // about 0.577, so a speed of 60 gives an upward velocity of about 34.6.
  const float rise = std::abs(along.y / along.z);
  engine::Vec3 velocity = _Bikerigidbody->velocity();
  velocity.y = std::max(velocity.y, speed * rise);
  _Bikerigidbody->setVelocity(velocity);
}

// Sequence after the hit: the bike stops at once, the crash overlay appears at 0.3 s and traffic
// freezes at 1 s. At 2 s a multiplayer race resumes by itself; otherwise the resume page is asked
// for and the ride stays stopped until Resumegamenow runs.
void Gamecontrol::crash() {
  ++RideStats::crashes;
  Stopgamenow();
  invoke("Showcrashedpage", 0.3f);
  if (Menupage::IsMultiplayer) {
    invoke("Resumegamenow", 2.0f);  // a race goes on by itself
  } else if (UIcontrol::Obj) {
    UIcontrol::Obj->invoke("Showresumepage", 2.0f);
  }
}

void Gamecontrol::shakeCamera(const char* trigger) {
  // Falls back to the current Camfollow when none existed yet at onStart.
  const Camfollow* camera = _camfollowobj ? _camfollowobj.get() : Camfollow::Obj.get();
  if (camera && camera->Cameranim) camera->Cameranim->setTrigger(trigger);
}

void Gamecontrol::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (object.compareTag("Scoretrigger")) countOvertake(object);
  if (object.compareTag("Coin")) {
    object.transform().setLocalScale(engine::Vec3(0.0f));  // hidden until its set is laid out again
    Checkcoineffect();
    CheckCoincollectfunc();
  }
  if (object.compareTag("Booster")) {
    addBooster(30.0f);
    object.setActive(false);
  }
  if (object.compareTag("Checkpoint")) Objectivemet();
  if (object.compareTag("Dummycoin")) {
    object.setActive(false);  // counted when the magnet launched it
    Checkcoineffect();
  }
  if (object.compareTag("Multiplayercheckpoint")) reachRaceFinish();
  if (object.compareTag("Magnet")) {
    object.setActive(false);
    ++RideStats::magnets;
    EnableMagnet();
  }
}

void Gamecontrol::countOvertake(engine::GameObject& trigger) {
  // Heavy vehicles are told apart only by the text "Heavy" in the trigger object's name, case
  // included, so renaming those objects changes the mission count.
  const bool heavy = trigger.name().find("Heavy") != std::string::npos;
  // Switched off so the same trigger cannot score twice.
  trigger.setActive(false);
  if (UIcontrol::Obj) UIcontrol::Obj->ShowScoretext(world().random().randInt(3, 9));
  addBooster(10.0f);
  ++RideStats::overtakes;
  if (heavy) ++RideStats::heavyOvertakes;
  UIcontrol* ui = UIcontrol::Obj.get();
  if (!ui) return;
  ++ui->Overtakenvehiclecount;
  if (Menupage::Missionmode && heavy && ui->Missiontype == 2) {
    ++ui->OvertakeHeavyvehilcecount;
    if (ui->overTakeUpdateTxt) ui->overTakeUpdateTxt->setText(std::to_string(ui->OvertakeHeavyvehilcecount));
    if (ui->OvertakeHeavyvehilcecount >= ui->Overtakevehicletarget) Objectivemet();
  }
}

void Gamecontrol::reachRaceFinish() {
  UIcontrol* ui = UIcontrol::Obj.get();
  if (ui) {
    // Counts arrivals: from 0 the player becomes 1 and the challenge is won; if it already stood
    // at 1 the result is 2 and Challengefailed is left alone.
    ++ui->Playerpostion;
    if (ui->Playerpostion <= 1) ui->Challengefailed = false;  // the player got there first
  }
  if (!Missionfinished) {
    if (ui) ui->invoke("ShowmultiplayerLevelfinished", 2.0f);
    Missionfinished = true;
  }
}

void Gamecontrol::addBooster(float amount) {
  // Charge above 100 is lost: 95 plus 30 gives 100.
  Boostercount = std::clamp(Boostercount + amount, 0.0f, 100.0f);
  setBoosterFill();
}

void Gamecontrol::CheckCoincollectfunc() {
  // The ride totals count even without a UI; the mission count below needs one, along with a coin
  // target and mission mode.
  ++Collectedcoins;
  ++RideStats::coins;
  UIcontrol* ui = UIcontrol::Obj.get();
  if (!ui) return;
  ui->Showcollectedcoins();
  if (ui->Coinstarget > 0 && Menupage::Missionmode) {
    ++ui->Collectedcoincount;
    if (ui->Collectedcoincount >= ui->Coinstarget && ui->Missiontype == 0) Objectivemet();
  }
}

void Gamecontrol::Checkcoineffect() {
  if (Coineffect.empty() || !Coineffect.front()) return;
  engine::GameObject& sparkle = *Coineffect.front();
  // Off and on again gives a fresh activation when coins follow closely and the sparkle is still
  // showing.
  sparkle.setActive(false);
  sparkle.setActive(true);
  if (auto* particles = sparkle.getComponent<engine::ParticleEffect>()) particles->play();
}

void Gamecontrol::PlayCarlandsound() {
  engine::Log::info("car land sound playing");
  // A landing sound already playing is left to finish rather than cut off by the next one.
  if (!Landsoundsource || Landsoundsource->isPlaying() || Carlandclips.empty()) return;
  Landsoundsource->setClip(world().random().pick(Carlandclips));
  Landsoundsource->play();
}

void Gamecontrol::Downforce() {
  engine::Log::info("Exist in downforce....");
  // Scaling by mass makes the impulse change the velocity equally for any bike: a mass of 200 gets
  // 2000, which is 10 downwards.
  if (_Bikerigidbody)
    _Bikerigidbody->addForce(-kJumpPush * _Bikerigidbody->mass() * engine::Vec3(0.0f, 1.0f, 0.0f),
                             engine::ForceMode::Impulse);
  // A jump cut short by a crash is no stunt: scoring it would meet objectives on a stopped ride.
  if (Gamestopnow) return;
  if (UIcontrol::Obj) UIcontrol::Obj->ShowScoretext(world().random().randInt(8, 10));
  ++RideStats::jumps;
  addBooster(10.0f);
  UIcontrol* ui = UIcontrol::Obj.get();
  if (ui && ui->Missiontype == 4 && Menupage::Missionmode) {
    ++ui->Performedstunts;
    if (ui->Performedstunts >= ui->Stuntstarget) Objectivemet();
  }
}

void Gamecontrol::Showcrashedpage() {
  UIcontrol* ui = UIcontrol::Obj.get();
  if (!ui) return;
  // Both switches are reversed by Resumegamenow.
  setActive(ui->Ingamecontrols, false);
  setActive(ui->Glasseffectimage, true);
}
