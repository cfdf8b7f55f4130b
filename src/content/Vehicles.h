#pragma once

#include <array>
#include <cstdint>

namespace engine {
class World;
}

namespace content {

// The build a traffic vehicle is made with; each has its own proportions (VehiclesModel).
enum class VehicleKind { Sedan, Hatch, Wagon, Coupe, Suv, Pickup, Van, Minibus, BoxTruck, Bus, Tanker, RampTruck };

// One traffic vehicle, as authored. Colours are 0xRRGGBB.
struct VehicleInfo {
  const char* name;
  VehicleKind kind;
  std::array<std::uint32_t, 3> paints;  // body colours, one drawn per vehicle
  std::uint32_t accent;                 // cargo box, tank, ramp or livery
  bool heavy;                           // overtaking it counts as a heavy overtake
  bool siren;                           // siren sound and flashing roof lights
  bool ramp;                            // carries a jump ramp (never runs oncoming)
  bool taxiSign;
};

inline constexpr int kVehicleCount = 15;

// Template "Prefabs/Vehicle" + (index + 1).
const std::array<VehicleInfo, kVehicleCount>& vehicleCatalogue();

// Registers "Prefabs/Vehicle1" ... "Prefabs/Vehicle15" and makes their materials at once, so
// the ride's world curve finds them when the ride scene loads.
void registerVehicles(engine::World& world);

}  // namespace content
