#include "raceflow/UIcontrol.h"

#include <string>

#include "menus/Menupage.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "ride/Gamecontrol.h"
#include "world/Loopcontrol.h"

const engine::Operations& UIcontrol::operations() const {
  static const engine::Operations ops{
      engine::op("Leftmove", &UIcontrol::Leftmove),
      engine::op("Rightmove", &UIcontrol::Rightmove),
      engine::op("Idlenow", &UIcontrol::Idlenow),
      engine::op("Accelnow", &UIcontrol::Accelnow),
      engine::op("Deaccel", &UIcontrol::Deaccel),
      engine::op("BoosterClicked", &UIcontrol::BoosterClicked),
      engine::op("Disablebooster", &UIcontrol::Disablebooster),
      engine::op("changecuvebool", &UIcontrol::changecuvebool),
      engine::op("Showresumepage", &UIcontrol::Showresumepage),
      engine::op("ShowmissionFinished", &UIcontrol::ShowmissionFinished),
      engine::op("ShowmultiplayerLevelfinished", &UIcontrol::ShowmultiplayerLevelfinished),
  };
  return ops;
}

void UIcontrol::Leftmove() {
  Gamecontrol::Leftlean = true;
  Gamecontrol::Steerinput = 0.0f;
}

void UIcontrol::Rightmove() {
  Gamecontrol::Rightlean = true;
  Gamecontrol::Steerinput = 0.0f;
}

void UIcontrol::Idlenow() {
  engine::Log::info("Idle");
  Gamecontrol::Leftlean = false;
  Gamecontrol::Rightlean = false;
}

void UIcontrol::Accelnow() {
  Gamecontrol::Accel = true;
  engine::Log::info("Accel");
}

void UIcontrol::Deaccel() {
  Gamecontrol::Deaccel = true;
  engine::Log::info("deaccel");
}

void UIcontrol::BoosterClicked() { Gamecontrol::Boosterclicked = true; }

void UIcontrol::Disablebooster() {
  engine::Log::info("disable booster");
  Gamecontrol::Accel = false;
  Gamecontrol::Deaccel = false;
  Gamecontrol::Boosterclicked = false;
}

void UIcontrol::ShowScoretext(int) {}

void UIcontrol::Showcollectedcoins() {
  if (Ingamecollectedcoins) Ingamecollectedcoins->setText(std::to_string(Gamecontrol::Collectedcoins));
}

void UIcontrol::Showresumepage() {}
void UIcontrol::ShowmissionFinished() {}
void UIcontrol::ShowmultiplayerLevelfinished() {}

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
