#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/Look.h"
#include "content/Vehicles.h"
#include "content/VehiclesModel.h"
#include "content/VehiclesPaint.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace {

void eachRenderer(const engine::GameObject& o, const std::function<void(const engine::MeshRenderer&)>& visit) {
  if (const auto* r = o.getComponent<engine::MeshRenderer>()) visit(*r);
  for (const engine::Transform* child : o.transform().children()) eachRenderer(child->gameObject(), visit);
}

// A vehicle's glass, fittings and lamps draw the shared palette whichever of the game's
// materials were made before it, in a run whose material library starts empty: the model
// file's materials of those names must not stand in for the palette ones.
TEST(VehiclePalette, EveryVehicleDrawsThePaletteWhateverWasMadeFirst) {
  for (const bool catalogueFirst : {false, true}) {
    const content::Look::FreshLibrary fresh;
    if (catalogueFirst) content::VehiclesPaint::makeAll();
    testing_support::TestWorld world;
    for (int number = 1; number <= content::kVehicleCount; ++number) {
      const content::VehicleInfo& info = content::vehicleCatalogue()[static_cast<std::size_t>(number - 1)];
      engine::GameObject& body = world.createObject("Vehicle " + std::to_string(number));
      content::VehiclesModel::build(world, body.transform(), info, number);
      int palette = 0;
      eachRenderer(body, [&](const engine::MeshRenderer& r) {
        for (int g = 0; g < content::kFinishGroupCount; ++g) {
          const auto group = static_cast<content::FinishGroup>(g);
          if (r.gameObject().name() != content::VehiclesPaint::groupPartName(group)) continue;
          ++palette;
          EXPECT_EQ(r.material(), content::VehiclesPaint::groupMaterial(group))
              << info.name << " " << r.gameObject().name() << (catalogueFirst ? " (catalogue first)" : "");
          EXPECT_NE(r.material()->mainTexture(), nullptr) << info.name << " " << r.gameObject().name();
        }
      });
      EXPECT_GE(palette, 2) << info.name;  // lamps and glass at least
    }
  }
}

// The library a check starts empty is its own: the run's materials are as they were after it,
// and what the traffic keeps of its own (its body paints) is the library's of the moment, so the
// world curve, which bends the library's list, bends what is drawn.
TEST(VehiclePalette, AFreshLibraryLeavesTheRunsMaterialsAlone) {
  const content::VehicleInfo& info = content::vehicleCatalogue().front();
  const auto before = content::Look::material("PaletteTest/Kept", content::Look::rgb(10, 20, 30));
  const auto runPaint = content::VehiclesPaint::bodyPaints(info, 1).front();
  const std::size_t count = content::Look::materials().size();
  {
    const content::Look::FreshLibrary fresh;
    EXPECT_TRUE(content::Look::materials().empty());
    EXPECT_NE(content::Look::material("PaletteTest/Kept", content::Look::rgb(10, 20, 30)), before);
    const auto freshPaint = content::VehiclesPaint::bodyPaints(info, 1).front();
    EXPECT_NE(freshPaint, runPaint);
    EXPECT_EQ(content::Look::findMaterial(freshPaint->name()), freshPaint);
  }
  EXPECT_EQ(content::Look::materials().size(), count);
  EXPECT_EQ(content::Look::material("PaletteTest/Kept", content::Look::rgb(10, 20, 30)), before);
  EXPECT_EQ(content::VehiclesPaint::bodyPaints(info, 1).front(), runPaint);
}

}  // namespace
