#include "app/EngineSetup.h"

#include "platform/audio/Audio.h"
#include "platform/core/World.h"
#include "platform/net/WebClient.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/UiSystem.h"

namespace app {

void installEngine(engine::World& world, bool headless) {
  world.addSubsystem<engine::PhysicsWorld>();
  // Before any scene, so web requests are moved on from the very first frame.
  engine::WebClient::of(world);
  engine::Tweener::of(world);
  // Draws in the frame end while a window is open; does nothing headless.
  world.addSubsystem<engine::Renderer>();
  engine::UiSystem::of(world);
  world.addSubsystem<engine::Audio>(headless ? engine::Audio::Output::Silent : engine::Audio::Output::Device);
}

}  // namespace app
