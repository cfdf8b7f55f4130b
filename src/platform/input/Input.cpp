/*
 * Collects key, pad and sensor changes between frames and turns them into the state the game reads
 * during a frame. Setters write to the pending fields, and beginFrame copies those to the visible
 * ones, clears the pending edges and then works out the axes. Keys, pad buttons and named buttons
 * share one array of controls, each with a bit mask of the sources holding it. Acceleration and
 * the last device used bypass this step and change at once.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

namespace {
// The order must match enum Key, because fromName turns a position in the table into the enum
// value. A name left out would shift those after it, and the array would still compile with an
// empty name at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames = {
    "LeftArrow", "RightArrow", "UpArrow",     "DownArrow",    "W",         "A",
    "S",         "D",          "Q",           "E",            "F",         "Space",
    "LeftControl", "RightControl", "LeftShift", "RightShift", "Return",    "Escape",
    "Tab",       "Backspace",  "PageUp",      "PageDown",
    "B", "C", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "R", "T", "U", "V", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr std::array<std::string_view, static_cast<std::size_t>(Axis::Count)> kAxisNames = {"Horizontal",
                                                                                             "Vertical"};
constexpr std::array<std::string_view, static_cast<std::size_t>(InputButton::Count)> kButtonNames = {"Jump"};

// The game key each pad button holds; Count for none (A is "Jump" itself).
constexpr std::array<Key, static_cast<std::size_t>(PadButton::Count)> kPadKeys = {
    Key::Count,     Key::LeftShift,  Key::Q,          Key::E,          Key::Escape,    Key::Return,
    Key::PageDown,  Key::PageUp,     Key::UpArrow,    Key::DownArrow,  Key::LeftArrow, Key::RightArrow};

// What holds each button: a key and a pad button.
struct ButtonSources {
  // Pressing either one holds the button. The key reaches it through setKeySource and the pad
  // button through setPadButton.
  Key key;
  PadButton pad;
};
constexpr std::array<ButtonSources, static_cast<std::size_t>(InputButton::Count)> kButtonSources = {{
    {Key::Space, PadButton::A},
}};

struct AxisKeys {
  Key positive[2];
  Key negative[2];
};
// Indexed by Axis, so Horizontal comes first. Either key of a pair is enough.
constexpr std::array<AxisKeys, static_cast<std::size_t>(Axis::Count)> kAxisKeys = {{
    {{Key::RightArrow, Key::D}, {Key::LeftArrow, Key::A}},
    {{Key::UpArrow, Key::W}, {Key::DownArrow, Key::S}},
}};

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The cast matters because std::tolower is undefined for negative char values.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

template <class E, std::size_t N>
std::optional<E> fromName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (equalsIgnoreCase(names[i], name)) return static_cast<E>(i);
  return std::nullopt;
}
}  // namespace

std::optional<Key> keyFromName(std::string_view name) { return fromName<Key>(kKeyNames, name); }
// Key::Count is no key and makes at() throw std::out_of_range.
std::string_view keyName(Key key) { return kKeyNames.at(static_cast<std::size_t>(key)); }
std::optional<Axis> axisFromName(std::string_view name) { return fromName<Axis>(kAxisNames, name); }
std::optional<InputButton> buttonFromName(std::string_view name) { return fromName<InputButton>(kButtonNames, name); }

// Records an edge only when the first holder arrives or the last one leaves. With the keyboard (1)
// and the pad (2) both holding, the mask is 3; the keyboard letting go leaves 2 and no edge, and
// the pad letting go leaves 0 and an up edge. Repeated downs from one source change nothing.
void Input::setControl(std::size_t control, std::uint8_t source, bool down) {
  std::uint8_t& holders = pendingHolders_[control];
  const bool wasHeld = holders != 0;
  holders = down ? static_cast<std::uint8_t>(holders | source) : static_cast<std::uint8_t>(holders & ~source);
  const bool isHeld = holders != 0;
  if (isHeld == wasHeld) return;
  (isHeld ? pendingDown_ : pendingUp_)[control] = true;
}

void Input::setKeySource(Key key, std::uint8_t source, bool down) {
  // Keys pressed on behalf of a pad button come through here with the pad's bit, and must not make
  // the keyboard the last device.
  if (down && source == kKeyboard) lastDevice_ = InputDevice::Keyboard;
  setControl(index(key), source, down);
  for (std::size_t b = 0; b < kButtons; ++b)
    if (kButtonSources[b].key == key) setControl(index(static_cast<InputButton>(b)), source, down);
}

// One press can hold several controls: X holds its own pad control and, through kPadKeys, the key
// Q. A has no key there and reaches Jump through kButtonSources instead.
void Input::setPadButton(PadButton button, bool down) {
  if (down) lastDevice_ = InputDevice::Pad;
  setControl(index(button), kPad, down);
  const Key key = kPadKeys[static_cast<std::size_t>(button)];
  if (key != Key::Count) setKeySource(key, kPad, down);
  for (std::size_t b = 0; b < kButtons; ++b)
    if (kButtonSources[b].pad == button) setControl(index(static_cast<InputButton>(b)), kPad, down);
}

// Works on the stick's length, so its direction is kept. With a dead zone of 0.2, (0.6, 0) has
// length 0.6, scaled to 0.4 / 0.8 = 0.5, giving (0.5, 0). A corner at (1, 1) is longer than 1 and
// is cut to about (0.71, 0.71).
Vec2 Input::applyDeadZone(Vec2 stick, float deadZone) {
  const float length = glm::length(stick);
  if (length <= deadZone || length <= 0.0f) return Vec2(0.0f);
  // Rescaled so the usable range still runs from 0 at the dead zone's edge to 1.
  const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
  return stick * (scaled / length);
}

void Input::setPadStick(float x, float y) {
  pendingStick_ = applyDeadZone(Vec2(x, y));
  // A stick resting inside the dead zone does not count as use, so its jitter cannot take over
  // from the keyboard or touch.
  if (pendingStick_ != Vec2(0.0f)) lastDevice_ = InputDevice::Pad;
  if (!hasAccelerometer_) acceleration_.x = kTiltPerStick * pendingStick_.x;
}

void Input::setPadTriggers(float left, float right) {
  pendingLeftTrigger_ = std::clamp(left, 0.0f, 1.0f);
  pendingRightTrigger_ = std::clamp(right, 0.0f, 1.0f);
}

// Goes through the normal setters, so held controls get their up edge in the next frame and the
// others get none. Keys the keyboard also holds stay down, and the centred stick levels any
// emulated tilt.
void Input::releasePad() {
  for (std::size_t b = 0; b < kPadButtons; ++b) setPadButton(static_cast<PadButton>(b), false);
  setPadStick(0.0f, 0.0f);
  setPadTriggers(0.0f, 0.0f);
}

void Input::setSensorAcceleration(const Vec3& g) {
  hasAccelerometer_ = true;
  acceleration_ = g;
}

float Input::keyboardTarget(Axis axis) const {
  const AxisKeys& keys = kAxisKeys[static_cast<std::size_t>(axis)];
  auto pressed = [this](const Key (&pair)[2]) {
    // The down edge is included because a key tapped and let go between two frames is no longer
    // held when this runs.
    return std::any_of(std::begin(pair), std::end(pair), [this](Key k) { return getKey(k) || getKeyDown(k); });
  };
  return (pressed(keys.positive) ? 1.0f : 0.0f) - (pressed(keys.negative) ? 1.0f : 0.0f);
}

void Input::beginFrame(float realSeconds) {
  // Holders carry over from frame to frame while edges are cleared after copying, so each edge is
  // seen in one frame. This has to come before the axes, which read the new held and edge state.
  for (std::size_t i = 0; i < kControls; ++i) held_[i] = pendingHolders_[i] != 0;
  downEdge_ = pendingDown_;
  upEdge_ = pendingUp_;
  pendingDown_.fill(false);
  pendingUp_.fill(false);
  stick_ = pendingStick_;
  leftTrigger_ = pendingLeftTrigger_;
  rightTrigger_ = pendingRightTrigger_;

  const float dt = std::max(0.0f, realSeconds);
  for (std::size_t a = 0; a < kAxes; ++a) {
    const float target = keyboardTarget(static_cast<Axis>(a));
    float& value = keyboardAxes_[a];
    if (target == 0.0f) {
      value = moveTowards(value, 0.0f, kAxisGravity * dt);
    } else {
      // With value -0.6, target 1 and a frame of 0.1 s, the value restarts at 0 and ends at 0.3
      // instead of climbing back from -0.6.
      if (value * target < 0.0f) value = 0.0f;
      value = moveTowards(value, target, kAxisSensitivity * dt);
    }
    const float pad = padAxis(static_cast<Axis>(a));
    axes_[a] = std::abs(pad) > std::abs(value) ? pad : value;
  }
}

float Input::padAxis(Axis axis) const {
  // Half stick up with the right trigger fully pressed sums to 1.5 and is clamped to 1; both
  // triggers pressed equally cancel out.
  return axis == Axis::Horizontal ? stick_.x : std::clamp(stick_.y + rightTrigger_ - leftTrigger_, -1.0f, 1.0f);
}

// If several keys went down in the same frame, the earliest in enum Key wins. Keys held by pad
// buttons count too, so pad B reports LeftShift.
std::optional<Key> Input::firstKeyDown() const {
  for (std::size_t k = 0; k < kKeys; ++k)
    if (downEdge_[k]) return static_cast<Key>(k);
  return std::nullopt;
}

float Input::getAxis(std::string_view name) const {
  const auto axis = axisFromName(name);
  return axis ? getAxis(*axis) : 0.0f;
}

bool Input::getButton(std::string_view name) const {
  const auto button = buttonFromName(name);
  return button && getButton(*button);
}
bool Input::getButtonDown(std::string_view name) const {
  const auto button = buttonFromName(name);
  return button && getButtonDown(*button);
}
bool Input::getButtonUp(std::string_view name) const {
  const auto button = buttonFromName(name);
  return button && getButtonUp(*button);
}

}  // namespace engine
