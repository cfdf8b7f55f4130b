#pragma once

namespace engine {
class World;
}

namespace content {

// The menu scene ("Menu", build index 1): the showroom, the pages and their pictures.
void buildMenuScene(engine::World& w);

}  // namespace content
