#pragma once

#include "platform/core/Math.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class UiInput;

// Passes one SDL event on to the UI: left mouse button and motion, touches (one pointer id
// per finger; the mouse events SDL makes up from touches are skipped), typed text, and the
// navigation keys, repeats included. Positions are turned into drawable pixels (`drawable`
// is the drawable size; on high-density screens it differs from the window's size in points).
void feedUiEvent(UiInput& ui, const SDL_Event& event, SDL_Window* window, const Vec2& drawable);

}  // namespace engine
