#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Vehicles.h"
#include "platform/core/Math.h"

namespace engine {
class Material;
}

namespace content {

// The shared finishes of the traffic.
// Lamps, signs and the police livery glow (emissive); glass, paint and metal catch the sun.
enum class VehicleFinish {
  Glass, Trim, Tyre, Alloy, Chrome, Headlamp, Taillamp, Indicator, Plate, PoliceRed, PoliceBlue, TaxiSign,
  Steel, Display, Reflector, LiveryBlue, LiveryYellow
};
inline constexpr int kVehicleFinishCount = static_cast<int>(VehicleFinish::LiveryYellow) + 1;

// The materials a vehicle's model draws its fittings in, each finish a colour of a shared
// palette picked by the parts' texture coordinates: a vehicle draws in a handful of batches
// (paint, these three, the shared wheel) whatever it carries. Glass and chrome shine, trim,
// plates, reflectors and liveries are duller, lamps and signs glow.
enum class FinishGroup { Shiny, Fittings, Lamps };
inline constexpr int kFinishGroupCount = 3;

// Materials of the traffic, all made through Look so the world curve bends them.
class VehiclesPaint {
 public:
  // The body paints of vehicle `number` (1-based): white materials, each with its own paint
  // picture, so a renderer swaps paint by taking another of them.
  static const std::vector<std::shared_ptr<engine::Material>>& bodyPaints(const VehicleInfo& info, int number);
  // The vehicle's accent: cargo box, tank or ramp.
  static std::shared_ptr<engine::Material> accent(const VehicleInfo& info, int number);
  static std::shared_ptr<engine::Material> finish(VehicleFinish finish);
  static FinishGroup group(VehicleFinish finish);
  // The palette material of a group ("Vehicle/Shiny", ...), and the name of its part.
  static std::shared_ptr<engine::Material> groupMaterial(FinishGroup group);
  static const char* groupPartName(FinishGroup group);
  // Every group's palette material with its name, as a model file names it.
  static std::vector<std::pair<std::string, std::shared_ptr<engine::Material>>> paletteMaterials();
  // Where in the palette a finish's colour sits: the texture coordinate its parts carry.
  static engine::Vec2 paletteUv(VehicleFinish finish);
  // Makes every material of the catalogue now.
  static void makeAll();
};

}  // namespace content
