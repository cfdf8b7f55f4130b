#pragma once

namespace engine {
class World;
}

namespace app {

// Gives a world the engine's subsystems in their frame order: physics, then the 3D renderer,
// then the UI (which draws over the 3D picture), then sound (silent when headless). Tests
// that build a ride use the same setup as the program.
void installEngine(engine::World& world, bool headless);

}  // namespace app
