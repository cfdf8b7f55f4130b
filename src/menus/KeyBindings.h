#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"

namespace engine {
class Prefs;
}

// The keys that work the ride's actions, as the player bound them. Each action has one or more
// keys; a key belongs to one action at most, so binding it to an action takes it from any
// other. Kept in the store as a comma-separated list of key names per action
// ("SettingsKeyThrottle" = "UpArrow,W"); a missing or unreadable entry means the defaults.
// Escape always pauses as well, whatever is bound: it is also the way back out of a page.
class KeyBindings {
 public:
  enum class Action { Throttle, Brake, Boost, SteerLeft, SteerRight, Pause, Count };
  static constexpr std::size_t kActions = static_cast<std::size_t>(Action::Count);

  static KeyBindings defaults();
  static KeyBindings load(engine::Prefs& prefs);
  void save(engine::Prefs& prefs) const;

  const std::vector<engine::Key>& keys(Action action) const { return keys_[index(action)]; }
  bool held(const engine::Input& input, Action action) const;
  bool pressed(const engine::Input& input, Action action) const;  // went down this frame

  // Makes `key` the action's only key and takes it from every other action. Return, Tab and
  // Escape work the menus and cannot be bound; false then, and nothing changes.
  bool bind(Action action, engine::Key key);
  static bool bindable(engine::Key key);

  // "UP / W": what the on-screen texts call the action's keys.
  std::string describe(Action action) const;
  // "UP": the action's first key alone, for short texts.
  std::string primary(Action action) const;
  // What a player reads on the key's cap ("LEFT", "SHIFT", "J").
  static std::string capName(engine::Key key);
  // "THROTTLE", for the settings page.
  static std::string_view title(Action action);
  static std::string storeKey(Action action);

  bool operator==(const KeyBindings&) const = default;

 private:
  static std::size_t index(Action action) { return static_cast<std::size_t>(action); }
  std::array<std::vector<engine::Key>, kActions> keys_;
};
