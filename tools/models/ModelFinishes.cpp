/*
 * Turns a finish and a bike style into a shared material. The style is first resolved to a
 * catalogue bike, whose colours feed the finishes that vary; the others use fixed colours and come
 * out the same for each style. Both lookups end in one cache that lasts as long as the program, so
 * equal requests return the same object and a change to it shows wherever it is used.
 */
#include "models/ModelFinishes.h"

#include <map>
#include <string>

#include "content/Look.h"
#include "content/ModelKit.h"
#include "content/Shine.h"
#include "platform/render/Material.h"

namespace models {

namespace {

using content::Look;

// Made once per name and look, as the game's Look does: a style's own colours make their own.
// The highlight is the game's for the material of `shineName` (by default `name`): those the
// bikes and riders paint over with their own shine as their own do.
std::shared_ptr<engine::Material> made(const std::string& name, const engine::Vec4& colour, bool emissive,
                                       std::string_view shineName = {}) {
  static std::map<std::string, std::shared_ptr<engine::Material>> all;
  // Only name, red, green and blue form the key. Alpha, the emissive flag and the shine name do
  // not, so the first call for a key decides them. Each number prints with six decimals, so Paint
  // at 1, 0, 0.5 gives "Paint|1.0000000.0000000.500000".
  const std::string key = name + "|" + std::to_string(colour.r) + std::to_string(colour.g) + std::to_string(colour.b);
  // A new key inserts an empty pointer, and filling it through this reference stores the material
  // in the map.
  auto& m = all[key];
  if (!m) {
    m = std::make_shared<engine::Material>(name, colour);
    m->setEmissive(emissive);
    content::Shine::give(*m, shineName.empty() ? std::string_view(name) : shineName);
  }
  return m;
}

}  // namespace

const content::BikeInfo& styleShowBike(content::BikeStyle style) {
  for (const content::BikeInfo& info : content::bikeCatalogue())
    if (info.style == style) return info;
  // A style without a bike falls back to the first entry, so the catalogue must not be empty.
  return content::bikeCatalogue().front();
}

std::shared_ptr<engine::Material> bikeFinish(BikeFinish finish, content::BikeStyle style) {
  const content::BikeInfo& info = styleShowBike(style);
  switch (finish) {
    case BikeFinish::Paint: return made("Paint", content::ModelKit::colour(info.paint), false, "SportCar1/Paint");
    case BikeFinish::Trim: return made("Trim", content::ModelKit::colour(info.trim), false, "SportCar1/Trim");
    case BikeFinish::Seat: return made("Bike/Seat", Look::rgb(30, 28, 28), false);
    case BikeFinish::Metal: return made("Bike/Metal", Look::rgb(52, 55, 60), false);
    case BikeFinish::Alloy: return made("Bike/Alloy", Look::rgb(140, 144, 150), false);
    case BikeFinish::Chrome: return made("Bike/Chrome", Look::rgb(205, 210, 218), false);
    case BikeFinish::Glass: return made("Bike/Glass", Look::rgb(44, 60, 78), false);
    case BikeFinish::Lamp: return made("Bike/Headlamp", Look::rgb(255, 246, 220), true);
    case BikeFinish::Taillight: return made("Bike/Taillight", Look::rgb(230, 30, 24), true);
    case BikeFinish::Plate: return made("Bike/Plate", Look::rgb(232, 230, 218), false);
    case BikeFinish::Tyre: return made("Bike/Tyre", Look::rgb(22, 22, 24), false);
    case BikeFinish::Indicator: return made("Bike/Indicator", Look::rgb(255, 150, 20), true);
  }
  // Reached only by a value outside the enum; the second call hits the Metal case, so it goes one
  // level deep.
  return bikeFinish(BikeFinish::Metal, style);
}

std::shared_ptr<engine::Material> riderFinish(RiderFinish finish, content::BikeStyle style) {
  const content::BikeInfo& info = styleShowBike(style);
  switch (finish) {
    case RiderFinish::Suit: return made("Suit", content::ModelKit::colour(info.suit), false, "SportCar1/Suit");
    case RiderFinish::Helmet: return made("Helmet", content::ModelKit::colour(info.helmet), false, "SportCar1/Helmet");
    case RiderFinish::Gear: return made("Rider/Gear", Look::rgb(28, 28, 32), false);
    case RiderFinish::Visor: return made("Rider/Visor", Look::rgb(18, 24, 34), false);
  }
  // Gear has its own case above, so this cannot loop.
  return riderFinish(RiderFinish::Gear, style);
}

}  // namespace models
