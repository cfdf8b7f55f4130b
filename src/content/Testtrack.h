#pragma once

#include "platform/render/RenderSettings.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

// The "Testtrack" scene: a large flat practice ground with a few ramps, a wheel-physics bike
// (AIControl) ridden with the keyboard or a pad, a chase camera, sun, sky and listener.
void buildTesttrack(engine::World& world);

// The practice bike: catalogue bike `number` on wheel colliders, at the origin, facing +z.
engine::GameObject& buildWheelbike(engine::World& world, int number);

// The practice ground's sky; its fog is the sky's horizon colour.
engine::SkyGradient testtrackSky();

inline constexpr const char* kTesttrackScene = "Testtrack";
inline constexpr const char* kWheelbikeName = "Wheelbike";

}  // namespace content
