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
  // The HUD owns the objective button; it offers the turn back by name once it has one.
  if (UIcontrol* hud = UIcontrol::Obj.get(); hud && hud->operations().find("AutoToggleRotate"))
    hud->callOperation("AutoToggleRotate");
  gameObject().setActive(false);
}
