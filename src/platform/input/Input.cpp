#include "platform/input/Input.h"

#include <cctype>

namespace engine {

namespace {
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames = {
    "LeftArrow", "RightArrow", "UpArrow",     "DownArrow",    "W",         "A",
    "S",         "D",          "Q",           "E",            "F",         "Space",
    "LeftControl", "RightControl", "LeftShift", "RightShift", "Return",    "Escape",
    "Tab",       "Backspace",  "PageUp",      "PageDown"};

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kKeyNames.size(); ++i)
    if (equalsIgnoreCase(kKeyNames[i], name)) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view keyName(Key key) { return kKeyNames.at(static_cast<std::size_t>(key)); }

void Input::setKey(Key key, bool down) {
  const std::size_t i = index(key);
  if (down == pendingHeld_[i]) return;
  pendingHeld_[i] = down;
  (down ? pendingDown_ : pendingUp_)[i] = true;
}

void Input::beginFrame() {
  held_ = pendingHeld_;
  downEdge_ = pendingDown_;
  upEdge_ = pendingUp_;
  pendingDown_.fill(false);
  pendingUp_.fill(false);
}

}  // namespace engine
