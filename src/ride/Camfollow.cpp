#include "ride/Camfollow.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/LaneRays.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"
#include "raceflow/UIcontrol.h"
#include "ride/Gamecontrol.h"
#include "world/Loopcontrol.h"

const engine::Operations& Camfollow::operations() const {
  static const engine::Operations ops{
      engine::op("Checkcamveiew", &Camfollow::Checkcamveiew),
      engine::op("Lookcarnow", &Camfollow::Lookcarnow),
  };
  return ops;
}

void Camfollow::onStart() {
  if (Gamecontrol::Obj) {
    Player = &Gamecontrol::Obj->gameObject();
    Gamecontrolref = Gamecontrol::Obj;
  }
  Camviewvalue = 1;
  Camview3();  // a ride opens with the value 1 but the pose of view 3
  if (Boostereffect) Boostereffect->setActive(false);
  Lookcarnowvar = false;
  invoke("Lookcarnow", 4.0f);
}

void Camfollow::Lookcarnow() { Lookcarnowvar = true; }

void Camfollow::Checkcamveiew() {
  Camviewvalue = Camviewvalue < 4 ? Camviewvalue + 1 : 1;
  switch (Camviewvalue) {
    case 1: Camview1(); break;
    case 2: Camview2(); break;
    case 3: Camview3(); break;
    default: Camview4(); break;
  }
}

void Camfollow::setFieldOfView() {
  Fieldofview = 40;
  if (_Camobj) _Camobj->fieldOfView = static_cast<float>(Fieldofview);
}

void Camfollow::attachToMount() {
  if (Gamecontrolref && Gamecontrolref->Fpsviewobj) transform().setParent(&Gamecontrolref->Fpsviewobj->transform());
}

void Camfollow::Camview1() {
  engine::Log::info("Cam view 1");
  Height = 3.0f;
  Distance = 9.0f;
  setFieldOfView();
  transform().setParent(nullptr);
}

void Camfollow::Camview2() {
  engine::Log::info("Cam view 2");
  Height = 5.5f;
  Distance = 12.0f;
  xrot = 22.0f;
  setFieldOfView();
  transform().setEulerAngles({22.0f, 0.0f, 0.0f});
  rot = {22.0f, 0.0f, 0.0f};
  transform().setParent(nullptr);
}

void Camfollow::Camview3() {
  engine::Log::info("Cam view 3");
  Distance = 0.0f;
  xrot = 12.0f;
  setFieldOfView();
  rot.x = 12.0f;
  transform().setEulerAngles(rot);
  attachToMount();
}

void Camfollow::Camview4() {
  engine::Log::info("Cam view 4");
  xrot = 14.0f;
  setFieldOfView();
  rot.x = 14.0f;
  transform().setEulerAngles(rot);
  attachToMount();
  engine::Tween::moveTo(gameObject(), engine::Vec3(-0.05f, 0.24f, -0.4f), 0.5f).ease(engine::Ease::Linear);
  engine::Tween::rotateTo(gameObject(), engine::Vec3(22.0f, 0.0f, 0.0f), 0.5f).ease(engine::Ease::Linear);
  if (UIcontrol::Obj && UIcontrol::Obj->Camerahelpobj && UIcontrol::Obj->Camerahelpobj->activeInHierarchy()) {
    UIcontrol::Obj->Camerahelpobj->setActive(false);
    engine::Prefs& prefs = world().prefs();
    if (!prefs.hasKey("Camhelp")) prefs.setString("Camhelp", "true");
  }
}

void Camfollow::onAfterFrame() {
  if (Gamecontrol::Intronow) {
    // The rig stays put and only turns: to the intro target, then to the ride's pitch.
    if (!Lookobj) return;
    dir = Lookobj->transform().position() - transform().position();
    Newdir = engine::eulerFromQuat(engine::lookRotation(dir));
    const engine::Vec3 target = Lookcarnowvar ? engine::Vec3(12.0f, 0.0f, 0.0f) : Newdir;
    transform().setRotation(engine::nlerpClamped(transform().rotation(), engine::quatFromEuler(target),
                                                 3.0f * world().clock().deltaTime()));
    return;
  }
  if (Player) {
    const engine::Vec3 bike = Player->transform().position();
    pos = engine::Vec3(bike.x, bike.y + Height, bike.z - Distance);
    if (Camviewvalue == 2 || Camviewvalue == 4) pos.x = 0.0f;
    if (Camviewvalue != 4) transform().setPosition(pos);
  }
  placeLens();
  lookAhead();
}

void Camfollow::placeLens() {
  // The lens is only looked through: a drawn frame places it afresh.
  if (!_Camobj || !world().drawn()) return;
  // The node the camera proper hangs from under the rig, when it has one: the camera's own
  // pose belongs to its shake animations.
  engine::Transform* holder = _Camobj->transform().parent();
  engine::Transform& lens = holder && holder != &transform() ? *holder : _Camobj->transform();
  const engine::GameObject* mount = Gamecontrolref ? Gamecontrolref->Fpsviewobj.get() : nullptr;
  // The pose of view 3: on the mount (as view 4 is too, which moves the rig off the eye).
  const bool riderView = mount && transform().parent() == &mount->transform() && Camviewvalue != 4;
  if (!riderView) {
    lens.setLocalPosition(engine::Vec3(0.0f));
    lens.setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    return;
  }
  lens.setLocalPosition(transform().inverseTransformPoint(mount->transform().position()));
  lens.setLocalRotation(engine::quatFromEuler({kRiderLensDip, 0.0f, 0.0f}));
}

void Camfollow::lookAhead() {
  engine::PhysicsWorld* physics = engine::PhysicsWorld::of(world());
  if (!physics) return;
  // Straight down the road: the lane lists answer it as the world's cast would.
  const auto hit = physics->laneRays().raycast(transform().position(), engine::kForward, kLookAhead, 1u << kMarkerLayer);
  if (!hit || !hit->gameObject || !hit->gameObject->compareTag("Attachtrack")) return;
  if (Loopcontrol::Obj) Loopcontrol::Obj->Addtracknow();
  hit->gameObject->setActive(false);
}
