#pragma once

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"

namespace engine {
class World;
}

class ThemeManager;

namespace content {

// Builds the ride's scenery themes — city, coast and desert, in that order — each as an
// inactive root object with a Themes component listing its road pieces, and appends each
// theme to manager.gameThemes and its sky and fog colour to manager.skyBoxArr. Call it while
// the ride scene builds, before the manager is created, so its draw sees every theme.
// The pieces wait behind the start (out of sight) until the road loop places them. Every
// material comes from Look, so the world curve bends all of it; no collider is added beyond
// the road's own (base, rails, attach markers), and the world's random generator is not used.
// A `twoWay` ride's road carries the centre divider.
void buildThemes(engine::World& world, ThemeManager& manager, bool twoWay = false);

// The night that replaces a theme's light in night rides (UIcontrol's night values).
struct NightLook {
  engine::Vec3 ambient;
  engine::Vec3 fogColour;
  engine::SkyGradient sky;
};
NightLook nightLook();

// The fog distances the themes are dressed for: the far end of the road fades into the
// theme's fog colour well before the scenery runs out. The ride camera's far clip belongs at
// fog.end: anything further is all fog, and the world's bend would lift it into the sky as
// fog-coloured shapes.
engine::Fog roadFog();

// The ground every theme's pieces make, laid end to end along the road (Camera::Ground).
engine::Camera::Ground rideGround();

}  // namespace content
