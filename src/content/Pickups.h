#pragma once

namespace engine {
class World;
}

namespace content {

// Registers the ride's collectables and gates: "Coinset", "Booster", "Coinobj", "Checkpoint"
// and "MultiplayerCheckpoint".
void registerPickups(engine::World& world);

}  // namespace content
