#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

// The practice ground's screen over the wheel bike: its speed, the keys, a pause button and
// the pause page (resume, or back to the menu), on the 1280x720 canvas the rides use.
void buildTesttrackHud(engine::World& world, engine::GameObject& bike);

}  // namespace content
