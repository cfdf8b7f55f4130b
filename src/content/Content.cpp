/*
 * Connects scene names and build indices to the functions that build them, and registers the bike,
 * pickup and vehicle templates with the same world.
 */
#include "content/Content.h"

#include "content/AdPages.h"
#include "content/Bikes.h"
#include "content/FirstScene.h"
#include "content/MenuScene.h"
#include "content/Pickups.h"
#include "content/RideScene.h"
#include "content/Testtrack.h"
#include "content/Vehicles.h"
#include "platform/core/World.h"

namespace content {

void registerAll(engine::World& world) {
  world.registerScene(kFirstScene, 0, buildFirstScene);
  world.registerScene("Menu", 1, buildMenuScene);
  world.registerScene("Ingame", 2, buildRideScene);
  world.registerScene(kTesttrackScene, 3, buildTesttrack);
  world.registerScene("MenuSample", 4, buildMenuSampleScene);
  // Called for any loaded scene but acts only on the ride. The world is captured by reference and
  // must outlive the listener.
  world.addSceneLoadedListener([&world](const engine::SceneInfo& scene) {
    if (scene.name == "Ingame") collectBentMaterials(world);
  });
  registerBikes(world);
  registerPickups(world);
  registerVehicles(world);
}

}  // namespace content
