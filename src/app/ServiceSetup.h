#pragma once

#include "app/Options.h"

namespace engine {
class World;
}

namespace app {

// Sets the local player services up for a run: the wall clock's shift, desktop notifications
// in the window, a notification opened at launch and how the sign-in prompt is answered
// (a dialog in the window, accepted headless, unless --sign-in says otherwise).
void setUpServices(engine::World& world, const Options& options);

}  // namespace app
