#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

// The "Ingame" scene: sun, HUD, scenery themes, road loop, the player's spawn point and the
// chase camera rig.
void buildRideScene(engine::World& world);

// The booster's screen effect under a camera: speed streaks along the picture's edges that
// rush past the lens, framing the road ahead and never covering it. Starts hidden.
engine::GameObject& buildBoosterEffect(engine::World& world, engine::GameObject& lens);

// Hands every material of the ride's world to the HUD's curve once the scene's objects (the
// bike included) exist, before anything starts.
void collectBentMaterials(engine::World& world);

}  // namespace content
