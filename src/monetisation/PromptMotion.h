#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

// How the prompts move in: the panel drops from 1000 units above its place on the spring
// curve (driven through its anchored position, which the layout reads), and a button grows
// from nothing after a delay, so a close button comes up late.
namespace PromptMotion {

inline constexpr float kDrop = 1000.0f;
inline constexpr float kArrival = 0.4f;

// Real seconds: a prompt over a paused ride still arrives.
engine::Routine dropIn(engine::Ref<engine::GameObject> panel, float seconds = kArrival);
void growLate(engine::GameObject* button, float delay, float seconds);

}  // namespace PromptMotion
