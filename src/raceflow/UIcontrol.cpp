#include "raceflow/UIcontrol.h"

#include "menus/Menupage.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "world/Loopcontrol.h"

const engine::Operations& UIcontrol::operations() const {
  static const engine::Operations ops{
      engine::op("changecuvebool", &UIcontrol::changecuvebool),
  };
  return ops;
}

void UIcontrol::onStart() {
  if (Menupage::Nightmode) applyNightLighting();
  // Every ride begins on a straight road.
  if (!allMaterials.empty()) sampleMat = allMaterials.front();
  targetVector = engine::Vec4(0.0f);
  ChangeWorldCurve(false);
}

void UIcontrol::ChangeWorldCurve(bool needLerp) {
  if (allMaterials.empty() || !allMaterials.front()) return;
  // Everything moves from the reference bend, so all materials share one curve.
  const engine::Vec4 current = allMaterials.front()->getVector("_QOffset");
  const float dt = world().clock().deltaTime();
  for (const auto& m : allMaterials) {
    if (!m) continue;
    if (!needLerp) engine::Log::info("change curve ?? no");
    m->setVector("_QOffset", needLerp ? current + (targetVector - current) * engine::clamp01(0.25f * dt)
                                      : targetVector);
  }
  for (const auto& m : otherMaterials) {
    if (!m) continue;
    m->setVector("_QOffset", needLerp ? current + (targetVector - current) * engine::clamp01(0.8f * dt)
                                      : targetVector);
  }
}

void UIcontrol::changecuvebool() {
  if (Loopcontrol::Obj) Loopcontrol::Obj->changeCurve = false;
}

void UIcontrol::applyNightLighting() {
  if (auto* renderer = world().subsystem<engine::Renderer>()) {
    renderer->settings().ambient = Nightcolor;
    renderer->settings().sky = Nightskybox;
    renderer->settings().fog.colour = Nightfogcolor;
  }
  if (Directionlightref) Directionlightref->colour = Directionlightcolor;
}
