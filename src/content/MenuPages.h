#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

class Menupage;
class Storepage;
class Upgradepage;

namespace content {

struct Showroom;

// Builders of the menu scene's pages, each under the menu canvas, each returning nothing but
// the objects other builders need. The scene (MenuScene) calls them in drawing order.
Menupage& buildMainPage(engine::World& w, engine::GameObject& canvas);
void buildModePage(engine::World& w, engine::GameObject& canvas, Menupage& menu);
void buildDayNightPage(engine::World& w, engine::GameObject& canvas);
void buildSettingsPage(engine::World& w, engine::GameObject& canvas);
// Drawn over every page; the main menu's Escape opens it.
void buildQuitPrompt(engine::World& w, engine::GameObject& canvas, Menupage& menu);
Storepage& buildStorePage(engine::World& w, engine::GameObject& canvas);
void buildMissionPage(engine::World& w, engine::GameObject& canvas, Storepage& store);
// The garage's screen over the showroom, the name page and both loading screens.
Upgradepage& buildGaragePage(engine::World& w, engine::GameObject& canvas, Storepage& store,
                             const Showroom& showroom);

}  // namespace content
