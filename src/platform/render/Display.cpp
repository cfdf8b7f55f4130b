/*
 * Records each full-screen request for its world and passes it to the open window; without one,
 * only the record changes.
 */
#include "platform/render/Display.h"

#include "platform/render/Window.h"

namespace engine {

Display& Display::of(World& world) {
  if (Display* d = world.subsystem<Display>()) return *d;
  return world.addSubsystem<Display>();
}

void Display::setFullScreen(bool fullScreen) {
  fullScreen_ = fullScreen;
  requests_.push_back(fullScreen);
  if (Window* window = Window::current()) window->setFullscreen(fullScreen);
}

}  // namespace engine
