#include "content/VehiclesPaint.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "content/Look.h"
#include "content/ModelKit.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace content {

namespace {

// A small paint picture: the body's colour, a shade lighter towards the top like a clear coat
// catching the sky. Bodies sample it near its top corner; boxes merged into them show the fade.
std::shared_ptr<engine::Texture> paintPicture(std::uint32_t rgb) {
  constexpr int kSize = 8;
  const engine::Vec4 base = ModelKit::colour(rgb);
  std::vector<std::uint8_t> px(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    const float lift = 1.0f + 0.12f * (1.0f - static_cast<float>(y) / (kSize - 1));
    for (int x = 0; x < kSize; ++x) {
      std::uint8_t* p = &px[static_cast<std::size_t>((y * kSize + x) * 4)];
      for (int k = 0; k < 3; ++k)
        p[k] = static_cast<std::uint8_t>(std::min(255.0f, base[k] * lift * 255.0f + 0.5f));
      p[3] = 255;
    }
  }
  return engine::Texture::fromPixels(kSize, kSize, std::move(px));
}

std::string own(int number) { return "Prefabs/Vehicle" + std::to_string(number); }

}  // namespace

const std::vector<std::shared_ptr<engine::Material>>& VehiclesPaint::bodyPaints(const VehicleInfo& info, int number) {
  static std::map<int, std::vector<std::shared_ptr<engine::Material>>> made;
  auto& paints = made[number];
  if (paints.empty()) {
    for (std::size_t i = 0; i < info.paints.size(); ++i)
      paints.push_back(Look::material(own(number) + "/Paint" + std::to_string(i + 1), engine::Vec4(1.0f),
                                      paintPicture(info.paints[i])));
  }
  return paints;
}

std::shared_ptr<engine::Material> VehiclesPaint::accent(const VehicleInfo& info, int number) {
  return Look::material(own(number) + "/Accent", ModelKit::colour(info.accent));
}

std::shared_ptr<engine::Material> VehiclesPaint::finish(VehicleFinish finish) {
  switch (finish) {
    case VehicleFinish::Glass: return Look::material("Vehicle/Glass", Look::rgb(38, 52, 68));
    case VehicleFinish::Trim: return Look::material("Vehicle/Trim", Look::rgb(34, 35, 38));
    case VehicleFinish::Tyre: return Look::material("Vehicle/Tyre", Look::rgb(20, 20, 22));
    case VehicleFinish::Alloy: return Look::material("Vehicle/Alloy", Look::rgb(150, 154, 160));
    case VehicleFinish::Chrome: return Look::material("Vehicle/Chrome", Look::rgb(200, 205, 212));
    case VehicleFinish::Headlamp: return Look::material("Vehicle/Headlamp", Look::rgb(255, 244, 214), nullptr, true);
    case VehicleFinish::Taillamp: return Look::material("Vehicle/Taillamp", Look::rgb(210, 24, 20), nullptr, true);
    case VehicleFinish::Indicator: return Look::material("Vehicle/Indicator", Look::rgb(255, 150, 20), nullptr, true);
    case VehicleFinish::Plate: return Look::material("Vehicle/Plate", Look::rgb(236, 234, 222));
    case VehicleFinish::PoliceRed: return Look::material("Vehicle/PoliceRed", Look::rgb(255, 30, 30), nullptr, true);
    case VehicleFinish::PoliceBlue: return Look::material("Vehicle/PoliceBlue", Look::rgb(30, 90, 255), nullptr, true);
    case VehicleFinish::TaxiSign: return Look::material("Vehicle/TaxiSign", Look::rgb(255, 226, 120), nullptr, true);
  }
  return Look::material("Vehicle/Trim", Look::rgb(34, 35, 38));
}

void VehiclesPaint::makeAll() {
  for (int f = 0; f <= static_cast<int>(VehicleFinish::TaxiSign); ++f) finish(static_cast<VehicleFinish>(f));
  const auto& catalogue = vehicleCatalogue();
  for (int n = 1; n <= kVehicleCount; ++n) {
    bodyPaints(catalogue[static_cast<std::size_t>(n - 1)], n);
    accent(catalogue[static_cast<std::size_t>(n - 1)], n);
  }
}

}  // namespace content
