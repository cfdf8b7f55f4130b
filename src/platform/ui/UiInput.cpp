/*
 * Queues input in arrival order until takeEvents hands it over. Pointer events also update
 * pointerPosition_ immediately, so that position can be ahead of the events already taken.
 */
#include "platform/ui/UiInput.h"

#include <utility>

namespace engine {

void UiInput::push(Event e) {
  if (e.kind == Event::Kind::PointerDown || e.kind == Event::Kind::PointerMove ||
      e.kind == Event::Kind::PointerUp)
    pointerPosition_ = e.position;
  events_.push_back(std::move(e));
}

void UiInput::pointerDown(int pointer, const Vec2& position) {
  push({Event::Kind::PointerDown, pointer, position, NavKey::Tab, false, {}});
}

void UiInput::pointerMove(int pointer, const Vec2& position) {
  push({Event::Kind::PointerMove, pointer, position, NavKey::Tab, false, {}});
}

void UiInput::pointerUp(int pointer, const Vec2& position) {
  push({Event::Kind::PointerUp, pointer, position, NavKey::Tab, false, {}});
}

void UiInput::textInput(std::string utf8) {
  if (utf8.empty()) return;
  push({Event::Kind::Text, kMouse, {}, NavKey::Tab, false, std::move(utf8)});
}

void UiInput::navKey(NavKey key, bool shift) { push({Event::Kind::Key, kMouse, {}, key, shift, {}}); }

void UiInput::takeEvents(std::vector<Event>& into) {
  // Clearing before the swap leaves the queue empty but with the caller's old capacity, so passing
  // the same vector each time reuses both buffers.
  into.clear();
  into.swap(events_);
}

}  // namespace engine
