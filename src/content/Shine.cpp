#include "content/Shine.h"

#include <array>

#include "platform/render/Material.h"

namespace content {

namespace {

// `pattern` against `name`, each '*' standing for any run of characters.
bool matches(std::string_view pattern, std::string_view name) {
  const std::size_t star = pattern.find('*');
  if (star == std::string_view::npos) return pattern == name;
  if (name.substr(0, star) != pattern.substr(0, star)) return false;
  const std::string_view rest = pattern.substr(star + 1);
  for (std::size_t from = star; from <= name.size(); ++from)
    if (matches(rest, name.substr(from))) return true;
  return false;
}

struct Entry {
  std::string_view pattern;
  Shine shine;
};

// The first match counts: each family's own finishes, then parts of names (so "Seat" comes
// before "Sea").
constexpr std::array kTable{
    // The traffic: each vehicle's body paints and accent, its fittings and their palette groups.
    Entry{"Prefabs/Vehicle*/Paint*", {0.4f, 40.0f}}, Entry{"Prefabs/Vehicle*/Accent", {0.3f, 32.0f}},
    Entry{"Vehicle/Glass", {0.85f, 90.0f}},          Entry{"Vehicle/Shiny", {0.85f, 90.0f}},
    Entry{"Vehicle/Trim", {0.1f, 16.0f}},            Entry{"Vehicle/Tyre", {0.05f, 8.0f}},
    Entry{"Vehicle/Alloy", {0.6f, 48.0f}},           Entry{"Vehicle/Steel", {0.6f, 48.0f}},
    Entry{"Vehicle/Chrome", {0.9f, 80.0f}},          Entry{"Vehicle/Plate", {0.2f, 24.0f}},
    Entry{"Vehicle/Fittings", {0.2f, 24.0f}},        Entry{"Vehicle/Reflector", {0.7f, 64.0f}},
    Entry{"Vehicle/Livery*", {0.35f, 40.0f}},
    // The bikes (their own paint and trim) and their riders (own suit and helmet).
    Entry{"SportCar*/Paint", {0.55f, 64.0f}},        Entry{"SportCar*/Trim", {0.45f, 48.0f}},
    Entry{"Bike/Seat", {0.12f, 12.0f}},              Entry{"Bike/Metal", {0.3f, 24.0f}},
    Entry{"Bike/Alloy", {0.6f, 48.0f}},              Entry{"Bike/Chrome", {0.9f, 128.0f}},
    Entry{"Bike/Glass", {0.85f, 128.0f}},            Entry{"Bike/Plate", {0.2f, 16.0f}},
    Entry{"Bike/Tyre", {0.05f, 8.0f}},               Entry{"SportCar*/Suit", {0.25f, 24.0f}},
    Entry{"SportCar*/Helmet", {0.6f, 80.0f}},        Entry{"Rider/Gear", {0.15f, 16.0f}},
    Entry{"Rider/Visor", {0.9f, 128.0f}},
    // The pickups.
    Entry{"Pickup/Gold", {0.9f, 40.0f}},             Entry{"Pickup/Boostercage", {0.6f, 48.0f}},
    Entry{"Pickup/Magnetcage", {0.7f, 48.0f}},       Entry{"Pickup/Magnet", {0.5f, 32.0f}},
    Entry{"Pickup/Poles", {0.9f, 64.0f}},
    // Everything else, by a part of its name.
    Entry{"*Chrome*", {0.9f, 96.0f}},  Entry{"*Glass*", {0.8f, 128.0f}}, Entry{"*Visor*", {0.8f, 128.0f}},
    Entry{"*Window*", {0.8f, 128.0f}}, Entry{"*Gold*", {0.7f, 64.0f}},   Entry{"*Paint*", {0.5f, 48.0f}},
    Entry{"*Helmet*", {0.5f, 48.0f}},  Entry{"*Accent*", {0.45f, 48.0f}}, Entry{"*Seat*", {0.15f, 16.0f}},
    Entry{"*Alloy*", {0.5f, 48.0f}},   Entry{"*Metal*", {0.45f, 40.0f}}, Entry{"*Trim*", {0.4f, 40.0f}},
    Entry{"*Plate*", {0.3f, 32.0f}},   Entry{"*Sea*", {0.5f, 64.0f}},    Entry{"*Suit*", {0.12f, 16.0f}},
    Entry{"*Gear*", {0.12f, 16.0f}},   Entry{"*Tyre*", {0.08f, 12.0f}},
};

}  // namespace

std::optional<Shine> Shine::of(std::string_view materialName) {
  for (const Entry& e : kTable)
    if (matches(e.pattern, materialName)) return e.shine;
  return std::nullopt;
}

void Shine::give(engine::Material& material) { give(material, material.name()); }

void Shine::give(engine::Material& material, std::string_view name) {
  if (material.emissive()) return;
  if (const auto shine = of(name)) {
    material.setSpecular(shine->specular);
    material.setShininess(shine->shininess);
  }
}

}  // namespace content
