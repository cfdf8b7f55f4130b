#pragma once

namespace engine {
class World;
}

namespace content {

// The first scene (build index 0): the objects that last the whole run (AdManager with its
// companions, the configuration reader, the display controller), the loading indicator and
// the welcome gift. AdManager hands over to the menu from here.
void buildFirstScene(engine::World& w);

}  // namespace content
