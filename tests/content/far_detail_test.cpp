#include "content/FarDetail.h"

#include <gtest/gtest.h>

#include <string>

#include "content/ModelLook.h"
#include "content/RoadThemes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelFile.h"
#include "raceflow/ThemeManager.h"
#include "support/TestWorld.h"

namespace {

// Triangles of the versions `meshes` draw at `distance`, summed.
template <class Meshes>
std::size_t drawnAt(const Meshes& meshes, float distance) {
  std::size_t n = 0;
  for (engine::Mesh* m : meshes) n += m->versionAt(distance).triangleCount();
  return n;
}

// The shapes near the bike keep every triangle; the far ones spare most of theirs.
struct FarCase {
  const char* what;
  float keptWithin;   // full detail up to here
  double farShare;    // at most this share of the triangles at the fog's end
};

void expectSteps(const std::vector<engine::Mesh*>& meshes, const FarCase& c) {
  std::size_t full = 0;
  for (engine::Mesh* m : meshes) full += m->triangleCount();
  ASSERT_GT(full, 0u);
  for (engine::Mesh* m : meshes) EXPECT_EQ(&m->versionAt(c.keptWithin - 0.01f), m);
  std::size_t last = full;
  for (const float d : {60.0f, 120.0f, 220.0f, 320.0f, 430.0f}) {
    const std::size_t n = drawnAt(meshes, d);
    EXPECT_LE(n, last) << "never more detail further off, at " << d;
    last = n;
  }
  EXPECT_LT(static_cast<double>(last), c.farShare * static_cast<double>(full));
}

TEST(FarDetail, TheVehiclesKeepTheirDetailNearAndSpareItFar) {
  std::vector<engine::Mesh*> meshes;
  for (const char* file : {"vehicle_saloon.gltf", "vehicle_city_bus.gltf", "vehicle_wheel.gltf", "coin.gltf"}) {
    const auto model = content::ModelLook::load(file);
    ASSERT_TRUE(model) << file;
    for (const engine::ModelNode& node : model->nodes())
      for (const engine::ModelPart& part : node.parts) meshes.push_back(part.mesh.get());
  }
  expectSteps(meshes, {"vehicles", content::FarDetail::kModelSteps[0].from, 0.15});
}

TEST(FarDetail, EveryThemesSceneryKeepsItsDetailNearAndSparesItFar) {
  testing_support::TestWorld world;
  auto& manager = world.createObject("Themes").addComponent<ThemeManager>();
  content::buildThemes(world, manager, true);
  std::vector<engine::Mesh*> meshes;
  world.forEachComponent<engine::MeshRenderer>(
      [&](engine::MeshRenderer& r) { meshes.push_back(r.mesh().get()); }, true);
  ASSERT_GT(meshes.size(), 100u);
  expectSteps(meshes, {"scenery", content::FarDetail::kSteps[0].from, 0.35});
}

}  // namespace

namespace {

// The stretches of scenery the camera rides through come in sections along the road, none
// shorter than asked, so what lies behind the camera can be left undrawn.
TEST(FarDetail, EveryThemesSceneryStretchesAreSplitAlongTheRoad) {
  testing_support::TestWorld world;
  auto& manager = world.createObject("Themes").addComponent<ThemeManager>();
  content::buildThemes(world, manager, true);
  int split = 0;
  world.forEachComponent<engine::MeshRenderer>(
      [&](engine::MeshRenderer& r) {
        const engine::Mesh& mesh = *r.mesh();
        if (mesh.sections().empty()) return;
        ++split;
        const float length = mesh.bounds().max.z - mesh.bounds().min.z;
        EXPECT_GE(length / static_cast<float>(mesh.sections().size()), content::FarDetail::kSectionLength * 0.99f)
            << r.gameObject().name();
      },
      true);
  EXPECT_GT(split, 20);
}

}  // namespace
