#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

// The run's long-lived monetisation objects for a ride started at once, without the first
// scene: the ad scheduler (with the first scene's settings), its coin rewards and the ad
// facade, on one object that survives every scene load.
void buildMonetisation(engine::World& world);
// The coins-added pop-up over a scene's pages (hidden until a reward opens it).
void buildCoinsAddedPopUp(engine::World& world, engine::GameObject& canvas);
// The "MenuSample" scene: the ad networks' diagnostic page with its own facade.
void buildMenuSampleScene(engine::World& world);

}  // namespace content
