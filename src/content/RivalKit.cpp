/*
 * Settles once, at start, whether this bike has an AIcontrol and no Gamecontrol, then shows or
 * hides the marker after each frame by its z lead over the player.
 */
#include "content/RivalKit.h"

#include <algorithm>

#include "menus/Menupage.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "ride/Gamecontrol.h"
#include "world/AIcontrol.h"

namespace content {

void RivalKit::onStart() {
  rival_ = gameObject().getComponent<AIcontrol>() && !gameObject().getComponent<Gamecontrol>();
  if (livery) livery->setActive(rival_);
  if (nightLight) nightLight->setActive(rival_ && Menupage::Nightmode);
  if (marker) marker->setActive(false);
}

void RivalKit::onAfterFrame() {
  if (!rival_ || !marker) return;
  const Gamecontrol* player = Gamecontrol::Obj.get();
  // With no player the lead counts as 0 and the marker hides. A lead of 60 gives 60 / 30, a scale
  // of 2.
  const float ahead = player ? transform().position().z - player->transform().position().z : 0.0f;
  const bool show = ahead > kMarkFrom;
  if (marker->activeSelf() != show) marker->setActive(show);
  // About the same size on screen however far ahead: a camera's view widens with distance.
  if (show) marker->transform().setLocalScale(engine::Vec3(std::clamp(ahead / kMarkFrom, 1.0f, 12.0f)));
}

}  // namespace content
