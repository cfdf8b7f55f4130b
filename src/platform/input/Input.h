#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {

// The keys the game and play scripts name.
enum class Key {
  LeftArrow, RightArrow, UpArrow, DownArrow, W, A, S, D, Q, E, F, Space,
  LeftControl, RightControl, LeftShift, RightShift, Return, Escape, Tab, Backspace,
  PageUp, PageDown, Count
};

std::optional<Key> keyFromName(std::string_view name);  // case-insensitive
std::string_view keyName(Key key);

// Key states and the device's acceleration, as the game reads them during a frame.
// Device events (and play-script steps) arrive between frames; each frame sees the edges
// that happened since the previous one, so a tap shorter than a frame still reads as down
// in one frame and up in the same frame.
class Input {
 public:
  void setKey(Key key, bool down);
  // Held during this frame.
  bool getKey(Key key) const { return held_[index(key)]; }
  // Went down (or up) since the previous frame.
  bool getKeyDown(Key key) const { return downEdge_[index(key)]; }
  bool getKeyUp(Key key) const { return upEdge_[index(key)]; }

  // Acceleration in g, as a phone lying in landscape reports it (x tilts left and right).
  Vec3 acceleration() const { return acceleration_; }
  void setAcceleration(const Vec3& g) { acceleration_ = g; }

  // Makes the events since the previous frame visible; called by the world at frame start.
  void beginFrame();

 private:
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
  static std::size_t index(Key key) { return static_cast<std::size_t>(key); }

  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> downEdge_{};
  std::array<bool, kKeys> upEdge_{};
  std::array<bool, kKeys> pendingHeld_{};
  std::array<bool, kKeys> pendingDown_{};
  std::array<bool, kKeys> pendingUp_{};
  Vec3 acceleration_{0.0f, 0.0f, -1.0f};
};

}  // namespace engine
