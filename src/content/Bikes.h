#pragma once

#include <array>
#include <cstdint>

namespace engine {
class World;
}

namespace content {

// The look and riding position a bike is built with.
enum class BikeStyle { Sport, Naked, Cruiser, Dirt, Tourer };

// One bike of the garage, as authored. Colours are 0xRRGGBB.
struct BikeInfo {
  const char* name;
  std::uint32_t paint;   // tank, fairing and tail
  std::uint32_t trim;    // accents: rims, frame, side panels
  std::uint32_t suit;    // the rider's leathers
  std::uint32_t helmet;
  BikeStyle style;
  // The garage's display bars, 0..1; nothing in the ride reads them.
  float speed;
  float acceleration;
  float handling;
  int price;  // coins; the first bike is owned from the start
};

inline constexpr int kBikeCount = 20;

// The twenty bikes in garage order: template "SportCar" + (index + 1). The garage shows the
// first fifteen.
const std::array<BikeInfo, kBikeCount>& bikeCatalogue();

// Registers the templates "SportCar1" ... "SportCar20". Each bike carries both the player's
// control (Gamecontrol) and the computer rider's (AIcontrol); whoever spawns it removes one.
void registerBikes(engine::World& world);

}  // namespace content
