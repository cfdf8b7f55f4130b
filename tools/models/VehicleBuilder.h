#pragma once

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace models {

// The traffic's models, in each vehicle's own space (front along +z, wheels on y = 0).
class VehicleBuilder {
 public:
  // Catalogue vehicle `number` (1-based) under `parent`: "CarBody" drawn in the material
  // "Paint" and a truck's "Load" in "Accent" (the game gives each vehicle its own of both),
  // one part per finish ("Glass", "Trim", "Headlamps", ...), the empty wheel nodes
  // "FrontwheelL", "FrontwheelR", "RearwheelL", "RearwheelR" at the axles (the game hangs
  // the shared wheel on them), markers "Headlamp" and "Taillamp" at the right-hand lamps, and
  // on a siren vehicle the "Lightbar" with its halves "Siren red" and "Siren blue".
  static void build(engine::World& world, engine::Transform& parent, int number);
  // The wheel every vehicle shares: "Wheel" holding "Tyre" and "Rim", radius 1 about x.
  static void buildWheel(engine::World& world, engine::Transform& parent);
};

}  // namespace models
