#pragma once

namespace engine {
class World;
}

namespace content {

// The "Ingame" scene: sun, HUD, scenery themes, road loop, the player's spawn point and the
// chase camera rig.
void buildRideScene(engine::World& world);

// Hands every material of the ride's world to the HUD's curve once the scene's objects (the
// bike included) exist, before anything starts.
void collectBentMaterials(engine::World& world);

}  // namespace content
