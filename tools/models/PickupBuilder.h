#pragma once

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace models {

// The ride's pickups, in their own space, as the game hangs them under their turning "Spin".
class PickupBuilder {
 public:
  // A coin facing along the road (+z): "Disc", its raised gold rim, "Face", the sunken face
  // inside it, and "Star", embossed on both faces.
  static void buildCoin(engine::World& world, engine::Transform& parent);
  // The two looks of the pickup box, each an open cage round what it gives: "Boosterlook"
  // (a flame) and "Magnetlook" (a horseshoe magnet).
  static void buildBox(engine::World& world, engine::Transform& parent);
};

}  // namespace models
