#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

// The "Ingame" scene: sun, HUD, scenery themes, road loop, the player's spawn point and the
// chase camera rig.
void buildRideScene(engine::World& world);

// The booster's wind under a camera: puffs given off kWindAhead in front of the lens, kWindSide
// out to either side (beside the road, towards the picture's sides) and kWindRise or more up, by
// the horizon of a lens looking down at the road, that keep still in the world, so the ride sends them past the lens and out of the
// picture, framing the road ahead and never crossing its middle. Starts hidden.
inline constexpr float kWindAhead = 28.0f;
inline constexpr float kWindSide = 13.0f;
inline constexpr float kWindRise = 6.5f;
engine::GameObject& buildBoosterEffect(engine::World& world, engine::GameObject& lens);

// Hands every material of the ride's world to the HUD's curve once the scene's objects (the
// bike included) exist, before anything starts.
void collectBentMaterials(engine::World& world);

}  // namespace content
