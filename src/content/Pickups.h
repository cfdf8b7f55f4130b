#pragma once

namespace engine {
class World;
}

namespace content {

// The model files of the coin and of the pickup box's two looks, in data/models/.
inline constexpr const char* kCoinModelFile = "coin.gltf";
inline constexpr const char* kPickupBoxModelFile = "pickup_box.gltf";

// Registers the ride's collectables and gates: "Coinset", "Booster", "Coinobj", "Checkpoint"
// and "MultiplayerCheckpoint".
void registerPickups(engine::World& world);

}  // namespace content
