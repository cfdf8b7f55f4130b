/*
 * Makes the materials of the traffic and asks Look for each by name. One colour table feeds two
 * routes: finish gives a flat material for a single finish, while palette paints all the colours
 * into one texture that the three group materials share and paletteUv points into. Body paints are
 * the exception, with a small picture each and a list kept per vehicle number. makeAll walks
 * through everything once, so that the materials exist before a vehicle is built.
 */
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
    // Row 0 is lifted by 12 percent and the last row not at all: a channel of 0.5 becomes 143 at y
    // = 0 and 128 at y = 7. The cap below is for bright colours, since a full channel would reach
    // 285 and not fit a byte.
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

// The vehicle's number in the name keeps the paints of two vehicles apart even where their colours
// are equal.
std::string own(int number) { return "Prefabs/Vehicle" + std::to_string(number); }

}  // namespace

const std::vector<std::shared_ptr<engine::Material>>& VehiclesPaint::bodyPaints(const VehicleInfo& info, int number) {
  // Keyed by number alone: info is read only when a list is made, so a number must always come
  // with the same catalogue entry. Map entries do not move, so a returned reference survives the
  // adding of other vehicles, but its contents are replaced when the paints are made again.
  static std::map<int, std::vector<std::shared_ptr<engine::Material>>> made;
  auto& paints = made[number];
  // Made again for a library started afresh, so the world curve's list holds what is drawn.
  if (!paints.empty() && Look::findMaterial(paints.front()->name()) != paints.front()) paints.clear();
  if (paints.empty()) {
    for (std::size_t i = 0; i < info.paints.size(); ++i) {
      // The material itself is white, so the picture alone sets the colour. Vehicle 3 gets
      // "Prefabs/Vehicle3/Paint1" to "Paint3".
      auto paint = Look::material(own(number) + "/Paint" + std::to_string(i + 1), engine::Vec4(1.0f),
                                  paintPicture(info.paints[i]));
      paints.push_back(std::move(paint));
    }
  }
  return paints;
}

// Keeps no list of its own, unlike bodyPaints: each call goes to Look with the same name and
// colour.
std::shared_ptr<engine::Material> VehiclesPaint::accent(const VehicleInfo& info, int number) {
  return Look::material(own(number) + "/Accent", ModelKit::colour(info.accent));
}

namespace {

struct FinishLook {
  const char* material;
  engine::Vec4 colour;
  bool emissive;
};

// In VehicleFinish order; how each shines is the shine table's.
const std::array<FinishLook, kVehicleFinishCount>& finishLooks() {
  // Indexed by the enum's value in finish and palette, so a row out of place would give two
  // finishes each other's colour.
  static const std::array<FinishLook, kVehicleFinishCount> looks = {{
      {"Vehicle/Glass", Look::rgb(34, 46, 60), false},
      {"Vehicle/Trim", Look::rgb(34, 35, 38), false},
      {"Vehicle/Tyre", Look::rgb(22, 22, 24), false},
      {"Vehicle/Alloy", Look::rgb(168, 172, 178), false},
      {"Vehicle/Chrome", Look::rgb(205, 210, 216), false},
      {"Vehicle/Headlamp", Look::rgb(255, 244, 214), true},
      {"Vehicle/Taillamp", Look::rgb(210, 24, 20), true},
      {"Vehicle/Indicator", Look::rgb(255, 150, 20), true},
      {"Vehicle/Plate", Look::rgb(236, 234, 222), false},
      {"Vehicle/PoliceRed", Look::rgb(255, 30, 30), true},
      {"Vehicle/PoliceBlue", Look::rgb(30, 90, 255), true},
      {"Vehicle/TaxiSign", Look::rgb(255, 226, 120), true},
      // Steel rims take the wheel file's rim finish: the shine table gives them the alloy's shine.
      {"Vehicle/Steel", Look::rgb(96, 100, 106), false},
      {"Vehicle/Display", Look::rgb(255, 170, 40), true},
      {"Vehicle/Reflector", Look::rgb(150, 20, 16), false},
      {"Vehicle/LiveryBlue", Look::rgb(24, 62, 170), false},
      {"Vehicle/LiveryYellow", Look::rgb(214, 232, 40), false},
  }};
  return looks;
}

}  // namespace

std::shared_ptr<engine::Material> VehiclesPaint::finish(VehicleFinish finish) {
  const FinishLook& look = finishLooks()[static_cast<std::size_t>(finish)];
  return Look::material(look.material, look.colour, nullptr, look.emissive);
}


// The finishes listed under Lamps are exactly those marked emissive in the colour table. Keep the
// two in step, because a group glows or not as a whole. A finish not named here falls to Fittings
// without a warning.
FinishGroup VehiclesPaint::group(VehicleFinish finish) {
  switch (finish) {
    case VehicleFinish::Glass:
    case VehicleFinish::Alloy:
    case VehicleFinish::Chrome: return FinishGroup::Shiny;
    case VehicleFinish::Headlamp:
    case VehicleFinish::Taillamp:
    case VehicleFinish::Indicator:
    case VehicleFinish::PoliceRed:
    case VehicleFinish::PoliceBlue:
    case VehicleFinish::TaxiSign:
    case VehicleFinish::Display: return FinishGroup::Lamps;
    default: return FinishGroup::Fittings;
  }
}

namespace {

constexpr int kSwatch = 4;  // pixels a side of each finish's colour in the palette

// Every finish's colour side by side. Parts carry one texture coordinate on all their
// corners, so a face samples its swatch's middle at every distance.
std::shared_ptr<engine::Texture> palette() {
  static std::shared_ptr<engine::Texture> made;
  // Painted on the first call and kept, so the three group materials share one texture.
  if (made) return made;
  const int width = kSwatch * kVehicleFinishCount;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(width * kSwatch * 4));
  for (int y = 0; y < kSwatch; ++y)
    for (int x = 0; x < width; ++x) {
      // Dividing by the swatch size turns a column into a finish: columns 20 to 23 give 5, the
      // headlamp. With 17 finishes the picture is 68 by 4 pixels.
      const engine::Vec4& c = finishLooks()[static_cast<std::size_t>(x / kSwatch)].colour;
      std::uint8_t* p = &px[static_cast<std::size_t>((y * width + x) * 4)];
      for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(c[k] * 255.0f + 0.5f);
    }
  made = engine::Texture::fromPixels(width, kSwatch, std::move(px));
  return made;
}

// The material's name and the part's name differ for the shiny group: its part is called "Glass"
// but carries the alloy and chrome finishes as well.
struct GroupLook {
  const char* material;
  const char* part;
  bool emissive;
};

// In FinishGroup order, since the group's value is the index.
constexpr std::array<GroupLook, kFinishGroupCount> kGroups = {{
    {"Vehicle/Shiny", "Glass", false},
    {"Vehicle/Fittings", "Fittings", false},
    {"Vehicle/Lamps", "Lamps", true},
}};

}  // namespace

std::shared_ptr<engine::Material> VehiclesPaint::groupMaterial(FinishGroup group) {
  const GroupLook& look = kGroups[static_cast<std::size_t>(group)];
  return Look::material(look.material, engine::Vec4(1.0f), palette(), look.emissive);
}

const char* VehiclesPaint::groupPartName(FinishGroup group) { return kGroups[static_cast<std::size_t>(group)].part; }

// VehiclesModel::build passes this list on as overrides, so the names must match those written in
// the model files.
std::vector<std::pair<std::string, std::shared_ptr<engine::Material>>> VehiclesPaint::paletteMaterials() {
  std::vector<std::pair<std::string, std::shared_ptr<engine::Material>>> out;
  for (int g = 0; g < kFinishGroupCount; ++g)
    out.emplace_back(kGroups[static_cast<std::size_t>(g)].material, groupMaterial(static_cast<FinishGroup>(g)));
  return out;
}

engine::Vec2 VehiclesPaint::paletteUv(VehicleFinish finish) {
  return {(static_cast<float>(finish) + 0.5f) / static_cast<float>(kVehicleFinishCount), 0.5f};
}

void VehiclesPaint::makeAll() {
  for (int f = 0; f < kVehicleFinishCount; ++f) finish(static_cast<VehicleFinish>(f));
  for (int g = 0; g < kFinishGroupCount; ++g) groupMaterial(static_cast<FinishGroup>(g));
  const auto& catalogue = vehicleCatalogue();
  // Vehicle numbers start at 1 and the catalogue at 0, so vehicle 1 reads entry 0. The numbers
  // must be the ones build is given, or other materials would be made later.
  for (int n = 1; n <= kVehicleCount; ++n) {
    bodyPaints(catalogue[static_cast<std::size_t>(n - 1)], n);
    accent(catalogue[static_cast<std::size_t>(n - 1)], n);
  }
}

}  // namespace content
