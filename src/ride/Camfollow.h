#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

class Gamecontrol;

// The ride's chase camera rig. It follows the bike in one of four views, cycled by the camera
// button, looks at an intro target during the intro, and is the road's look-ahead: a ray 50
// units down the road that attaches the next road piece when it meets an attach marker.
class Camfollow : public engine::Component {
 public:
  static inline engine::Ref<Camfollow> Obj;
  static constexpr float kLookAhead = 50.0f;
  // The layer of the road's attach markers. The look-ahead sees nothing else: a vehicle, coin
  // or pickup in front of the camera must never hide a marker, or the road would run out.
  static constexpr int kMarkerLayer = 15;

  engine::Ref<engine::GameObject> Player;
  float Height = 2.0f;
  float Distance = 5.0f;
  engine::Ref<engine::Animator> Cameranim;
  engine::Ref<engine::Camera> _Camobj;
  int Camviewvalue = 1;
  engine::Ref<Gamecontrol> Gamecontrolref;
  engine::Ref<engine::GameObject> Boostereffect;
  engine::Ref<engine::GameObject> Lookobj;
  engine::Vec3 pos{0.0f};
  engine::Vec3 dir{0.0f};
  engine::Vec3 Newdir{0.0f};
  bool Lookcarnowvar = false;
  float xrot = 0.0f;
  int Fieldofview = 0;
  engine::Vec3 rot{0.0f};

  void Checkcamveiew();
  void Lookcarnow();
  void Camview1();
  void Camview2();
  void Camview3();
  void Camview4();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "Camfollow"; }

 protected:
  void onCreate() override { Obj = this; }
  void onStart() override;
  void onAfterFrame() override;

 private:
  // In the rider's own view (the pose of view 3) the lens sits at the bike's camera mount, the
  // rider's eye, a little more tilted down than the rig, so the view shows the bar and the
  // hands on it and the road ahead; it rides with the mount through leans and jumps, so it
  // never ends up inside the rider. In every other pose the lens is the rig's own.
  static constexpr float kRiderLensDip = 11.0f;  // degrees beyond the rig's pitch
  void placeLens();

  void setFieldOfView();
  void attachToMount();
  void lookAhead();
};
