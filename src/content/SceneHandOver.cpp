#include "content/SceneHandOver.h"

#include "platform/core/World.h"

namespace content {

// The world gets the stored scene name once, at start.
void SceneHandOver::onStart() { world().loadScene(next_); }

}  // namespace content
