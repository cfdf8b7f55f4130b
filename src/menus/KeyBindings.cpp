/*
 * Maps the ride's actions to lists of keys and keeps those lists in the store. One table, indexed
 * by Action, supplies names, titles and default keys. load starts from the defaults and replaces
 * an action's list where the store holds a usable one, bind edits the lists, and save writes them
 * out. The queries walk an action's list, so one of its keys is enough to work it.
 */
#include "menus/KeyBindings.h"

#include <algorithm>
#include <cctype>

#include "platform/store/Prefs.h"

namespace {

using engine::Key;
using Action = KeyBindings::Action;

struct ActionInfo {
  std::string_view name;   // in the store key
  std::string_view title;  // on the settings page
  std::vector<Key> defaults;
};

// Entries must stand in the order of KeyBindings::Action, because they are looked up by the enum's
// number.
const std::array<ActionInfo, KeyBindings::kActions>& actions() {
  static const std::array<ActionInfo, KeyBindings::kActions> kActions{{
      {"Throttle", "THROTTLE", {Key::UpArrow, Key::W}},
      {"Brake", "BRAKE", {Key::DownArrow, Key::S}},
      {"Boost", "BOOST", {Key::LeftShift, Key::RightShift}},
      {"SteerLeft", "STEER LEFT", {Key::LeftArrow, Key::A}},
      {"SteerRight", "STEER RIGHT", {Key::RightArrow, Key::D}},
      {"Pause", "PAUSE", {Key::P}},
  }};
  return kActions;
}

}  // namespace

std::string KeyBindings::capName(Key key) {
  switch (key) {
    case Key::LeftArrow: return "LEFT";
    case Key::RightArrow: return "RIGHT";
    case Key::UpArrow: return "UP";
    case Key::DownArrow: return "DOWN";
    case Key::LeftControl: return "CTRL";
    case Key::RightControl: return "R CTRL";
    case Key::LeftShift: return "SHIFT";
    case Key::RightShift: return "R SHIFT";
    case Key::PageUp: return "PAGE UP";
    case Key::PageDown: return "PAGE DOWN";
    default: break;
  }
  std::string name(engine::keyName(key));
  // The cast to unsigned char matters: toupper is undefined for a negative char.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

KeyBindings KeyBindings::defaults() {
  KeyBindings b;
  for (std::size_t i = 0; i < kActions; ++i) b.keys_[i] = actions()[i].defaults;
  return b;
}

// Built from the table's name, so changing a name there cuts players off from the keys they have
// stored.
std::string KeyBindings::storeKey(Action action) {
  return "SettingsKey" + std::string(actions()[index(action)].name);
}

std::string_view KeyBindings::title(Action action) { return actions()[index(action)].title; }

KeyBindings KeyBindings::load(engine::Prefs& prefs) {
  KeyBindings b = defaults();
  for (std::size_t i = 0; i < kActions; ++i) {
    const auto action = static_cast<Action>(i);
    const std::string text = prefs.getString(storeKey(action), "");
    std::vector<Key> keys;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
      // For "UpArrow,W" the first pass takes characters 0 to 6 and moves start to 8; the second
      // finds no comma, takes "W" up to the size of 9 and sets start to 10, which ends the loop.
      const std::size_t comma = std::min(text.find(',', start), text.size());
      const auto key = engine::keyFromName(std::string_view(text).substr(start, comma - start));
      // Unknown names, menu keys and repeats are dropped one by one; the rest of the list still
      // counts.
      if (key && bindable(*key) && std::find(keys.begin(), keys.end(), *key) == keys.end())
        keys.push_back(*key);
      start = comma + 1;
    }
    if (!keys.empty()) b.keys_[i] = std::move(keys);
  }
  // A key stored for two actions (an edited file) stays with the first only.
  for (std::size_t i = 0; i < kActions; ++i)
    for (std::size_t j = i + 1; j < kActions; ++j)
      std::erase_if(b.keys_[j], [&](Key k) {
        return std::find(b.keys_[i].begin(), b.keys_[i].end(), k) != b.keys_[i].end();
      });
  return b;
}

void KeyBindings::save(engine::Prefs& prefs) const {
  for (std::size_t i = 0; i < kActions; ++i) {
    std::string text;
    for (Key k : keys_[i]) text += (text.empty() ? "" : ",") + std::string(engine::keyName(k));
    prefs.setString(storeKey(static_cast<Action>(i)), text);
  }
}

bool KeyBindings::bindable(Key key) {
  return key != Key::Return && key != Key::Tab && key != Key::Escape && key != Key::Count;
}

bool KeyBindings::bind(Action action, Key key) {
  if (!bindable(key)) return false;
  // The key leaves every list first, which can leave another action with none; held and pressed
  // are then false for it.
  for (auto& keys : keys_) std::erase(keys, key);
  keys_[index(action)] = {key};
  return true;
}

bool KeyBindings::held(const engine::Input& input, Action action) const {
  const auto& keys = keys_[index(action)];
  return std::any_of(keys.begin(), keys.end(), [&](Key k) { return input.getKey(k); });
}

bool KeyBindings::pressed(const engine::Input& input, Action action) const {
  const auto& keys = keys_[index(action)];
  return std::any_of(keys.begin(), keys.end(), [&](Key k) { return input.getKeyDown(k); });
}

std::string KeyBindings::primary(Action action) const {
  const auto& keys = keys_[index(action)];
  // The check comes first because front() on an empty vector is undefined.
  return keys.empty() ? std::string() : capName(keys.front());
}

std::string KeyBindings::describe(Action action) const {
  std::string text;
  for (Key k : keys_[index(action)]) text += (text.empty() ? "" : " / ") + capName(k);
  return text;
}
