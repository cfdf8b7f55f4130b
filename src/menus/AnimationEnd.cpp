#include "menus/AnimationEnd.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "raceflow/UIcontrol.h"

const engine::Operations& AnimationEnd::operations() const {
  static const engine::Operations ops{engine::op("AnimEnd", &AnimationEnd::AnimEnd)};
  return ops;
}

void AnimationEnd::AnimEnd() {
  engine::Log::info("animation end");
  if (UIcontrol::Obj) {
    UIcontrol::Obj->toggleIndex = false;
    UIcontrol::Obj->AutoToggleRotate();
  }
  gameObject().setActive(false);
}
