/*
 * Translates SDL events into UiInput calls, with positions in drawable pixels. Mouse positions
 * arrive in window points and are scaled, whereas finger positions arrive as fractions of the
 * window. Events that SDL synthesises from the other device are dropped, so one press is not
 * reported twice.
 */
#include "platform/ui/UiEventFeed.h"

#include <SDL.h>

#include <optional>

#include "platform/ui/UiInput.h"

namespace engine {

namespace {

std::optional<UiInput::NavKey> navKeyFromScancode(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_TAB: return UiInput::NavKey::Tab;
    case SDL_SCANCODE_LEFT: return UiInput::NavKey::Left;
    case SDL_SCANCODE_RIGHT: return UiInput::NavKey::Right;
    case SDL_SCANCODE_UP: return UiInput::NavKey::Up;
    case SDL_SCANCODE_DOWN: return UiInput::NavKey::Down;
    case SDL_SCANCODE_RETURN:
    // Keypad Enter and the system back key share the meaning of Return and Escape, so the UI needs
    // no cases of its own for them.
    case SDL_SCANCODE_KP_ENTER: return UiInput::NavKey::Return;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return UiInput::NavKey::Escape;
    case SDL_SCANCODE_BACKSPACE: return UiInput::NavKey::Backspace;
    default: return std::nullopt;
  }
}

}  // namespace

void feedUiEvent(UiInput& ui, const SDL_Event& e, SDL_Window* window, const Vec2& drawable) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  // An 800x600 window with a 1600x1200 drawable gives a factor of 2, so a click at (100, 50)
  // becomes (200, 100). A window of zero size falls back to 1 to avoid dividing by zero.
  const Vec2 perPoint = ww > 0 && wh > 0 ? drawable / Vec2(static_cast<float>(ww), static_cast<float>(wh)) : Vec2(1.0f);
  // Keeps the low 16 bits and adds kFirstTouch, so the result lies in 1..65536 and cannot equal
  // kMouse.
  auto finger = [](SDL_FingerID id) { return UiInput::kFirstTouch + static_cast<int>(id & 0xFFFF); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      const Vec2 at = Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * perPoint;
      e.type == SDL_MOUSEBUTTONDOWN ? ui.pointerDown(UiInput::kMouse, at) : ui.pointerUp(UiInput::kMouse, at);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      ui.pointerMove(UiInput::kMouse, Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * perPoint);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const Vec2 at = Vec2(e.tfinger.x, e.tfinger.y) * drawable;
      const int id = finger(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) ui.pointerDown(id, at);
      else if (e.type == SDL_FINGERUP) ui.pointerUp(id, at);
      else ui.pointerMove(id, at);
      break;
    }
    case SDL_TEXTINPUT: ui.textInput(e.text.text); break;
    case SDL_KEYDOWN:
      if (auto key = navKeyFromScancode(e.key.keysym.scancode)) ui.navKey(*key, (e.key.keysym.mod & KMOD_SHIFT) != 0);
      break;
    default: break;
  }
}

}  // namespace engine
