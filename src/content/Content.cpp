#include "content/Content.h"

#include "content/Bikes.h"
#include "content/PlaceholderPage.h"
#include "content/RideScene.h"
#include "content/Vehicles.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"

namespace content {

namespace {

engine::Text& caption(engine::World& world, engine::GameObject& parent, const char* name, const char* text,
                      engine::Vec2 at, engine::Vec2 size, float fontSize, bool bold) {
  engine::GameObject& o = world.createObject(name, &parent.transform());
  engine::UiElement::of(o).place({0.5f, 0.5f}, at, size);
  auto& t = o.addComponent<engine::Text>();
  t.setText(text);
  t.setFontSize(fontSize);
  t.setBold(bold);
  t.setAlignment(engine::Text::HAlign::Centre, engine::Text::VAlign::Middle);
  return t;
}

// The menu until the real pages exist: the game's name and a Play button into a free ride.
void placeholderMenu(engine::World& world) {
  engine::GameObject& page = world.createObject("Menu page");
  page.addComponent<engine::Canvas>();
  auto& component = page.addComponent<PlaceholderPage>("Menu");
  caption(world, page, "Title", "LANESPLIT", {0, -150}, {900, 120}, 96, true);
  caption(world, page, "Subtitle", "an endless ride through traffic", {0, -60}, {900, 50}, 30, false)
      .setColour({1.0f, 1.0f, 1.0f, 0.8f});
  engine::GameObject& button = world.createObject("Play button", &page.transform());
  engine::UiElement::of(button).place({0.5f, 0.5f}, {0, 90}, {320, 96});
  button.addComponent<engine::Image>().setColour({0.95f, 0.55f, 0.12f, 1.0f});
  button.addComponent<engine::Button>().bind(engine::Button::Event::Click, component, "Playbuttonclicked");
  caption(world, button, "Play label", "PLAY", {0, 0}, {320, 96}, 44, true);
  caption(world, page, "Hint", "click, tap, or press Return twice", {0, 190}, {900, 40}, 22, false)
      .setColour({1.0f, 1.0f, 1.0f, 0.7f});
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
    placeholderMenu(w);
  });
  world.registerScene("Ingame", 2, buildRideScene);
  world.addSceneLoadedListener([&world](const engine::SceneInfo& scene) {
    if (scene.name == "Ingame") collectBentMaterials(world);
  });
  registerBikes(world);
  registerVehicles(world);
}

}  // namespace content
