#pragma once

namespace engine {
class World;
}

namespace content {

// The first scene (build index 0): the objects that last the whole run, and the hand-over
// to the menu at once.
void buildFirstScene(engine::World& w);
// The menu scene ("Menu", build index 1): the showroom, the pages and their pictures.
void buildMenuScene(engine::World& w);

}  // namespace content
