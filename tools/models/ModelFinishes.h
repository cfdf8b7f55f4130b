#pragma once

#include <memory>

#include "content/Bikes.h"
#include "models/BikePieces.h"

namespace engine {
class Material;
}

namespace models {

// The materials the model files are written with, one per finish, shared by every model. The
// finishes a bike or rider owns ("Paint", "Trim", "Suit", "Helmet") carry the colours of the
// first bike of the style in the catalogue; the game gives each bike its own.
std::shared_ptr<engine::Material> bikeFinish(BikeFinish finish, content::BikeStyle style);

enum class RiderFinish { Suit, Helmet, Gear, Visor };
std::shared_ptr<engine::Material> riderFinish(RiderFinish finish, content::BikeStyle style);

// The first bike of the catalogue in that style: whose colours a style's file shows.
const content::BikeInfo& styleShowBike(content::BikeStyle style);

}  // namespace models
