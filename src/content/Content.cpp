#include "content/Content.h"

#include "content/Bikes.h"
#include "content/PlaceholderPage.h"
#include "content/RideScene.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace content {

namespace {

// A page object with one button bound to an operation of the page.
void placeholderScene(engine::World& world, const char* sceneName, const char* buttonName,
                      const char* operation) {
  engine::GameObject& page = world.createObject(std::string(sceneName) + " page");
  auto& component = page.addComponent<PlaceholderPage>(sceneName);
  engine::GameObject& button = world.createObject(buttonName, &page.transform());
  button.addComponent<engine::Button>().bind(engine::Button::Event::Click, component, operation);
}

}  // namespace

void registerAll(engine::World& world) {
  world.registerScene(kFirstScene, 0, [](engine::World& w) {
    // The first scene hands over to the menu at once.
    engine::GameObject& boot = w.createObject("Boot");
    auto& page = boot.addComponent<PlaceholderPage>("first");
    page.invoke("Nextbuttonclicked", 0.0f);
  });
  world.registerScene("Menu", 1, [](engine::World& w) {
    placeholderScene(w, "Menu", "Play button", "Playbuttonclicked");
  });
  world.registerScene("Ingame", 2, buildRideScene);
  world.addSceneLoadedListener([&world](const engine::SceneInfo& scene) {
    if (scene.name == "Ingame") collectBentMaterials(world);
  });
  registerBikes(world);
}

}  // namespace content
