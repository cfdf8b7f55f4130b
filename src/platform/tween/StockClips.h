#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/tween/AnimationClip.h"

namespace engine {

// Ready-made clips for the motions the game asks of its animators. All are offset clips, so they
// play around wherever the object rests. The content folder wires them to states and triggers.
class StockClips {
 public:
  // A decaying jolt of the local position in x and y, `amplitude` at its largest, back to rest
  // at the end. The camera's
  // "Shakenow" uses the defaults; "Shakeslight" a third of the amplitude.
  static AnimationClip cameraShake(float amplitude = 0.25f, float duration = 0.4f, std::string target = {});
  // A page arriving from `offscreen` (an offset from its rest position) and settling, decelerating.
  static AnimationClip pageSlideIn(const Vec3& offscreen, float duration = 0.4f);
  // The reverse: from rest out to `offscreen`, accelerating away.
  static AnimationClip pageSlideOut(const Vec3& offscreen, float duration = 0.4f);
  // The bike's ramp hop: up by `height` and down again, pitched by `pitchDegrees` about its own
  // x axis early in the climb (negative lifts the nose) and level again on landing.
  static AnimationClip bikeJumpHop(float height = 1.5f, float duration = 0.8f, float pitchDegrees = -12.0f,
                                   std::string target = {});
};

}  // namespace engine
