#pragma once

namespace engine {
class World;
}

namespace content {

// Registers every scene and template of the game with the world.
void registerAll(engine::World& world);

// The scene the program starts in (build index 0).
inline constexpr const char* kFirstScene = "first";

}  // namespace content
