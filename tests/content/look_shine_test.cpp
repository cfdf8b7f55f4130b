#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "content/Look.h"
#include "content/Shine.h"
#include "platform/core/DataPath.h"
#include "platform/render/ModelFile.h"
#include "platform/render/Material.h"

namespace {

// Names that are made nowhere else, so the library's cache hands out fresh materials.
TEST(LookShine, NewMaterialsShineByTheirName) {
  struct Case {
    const char* name;
    float least, most;
  };
  const Case cases[] = {
      {"ShineTest/Chrome", 0.8f, 1.0f}, {"ShineTest/Glass", 0.6f, 1.0f}, {"ShineTest 3/Paint2", 0.3f, 0.7f},
      {"ShineTest/Seat", 0.05f, 0.25f}, {"ShineTest/Sea", 0.3f, 0.7f},   {"ShineTest/Tyre", 0.01f, 0.15f},
      {"ShineTest/Asphalt", 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    const auto m = content::Look::material(c.name, content::Look::rgb(100, 100, 100));
    EXPECT_GE(m->specular(), c.least) << c.name;
    EXPECT_LE(m->specular(), c.most) << c.name;
    if (m->specular() > 0.0f) {
      EXPECT_GE(m->shininess(), 8.0f) << c.name;
    }
  }
  EXPECT_GT(content::Look::material("ShineTest/Chrome", {})->shininess(),
            content::Look::material("ShineTest/Tyre", {})->shininess())
      << "chrome's highlight is tighter than rubber's";
  // A lamp is drawn at its own colour: no highlight to give it.
  EXPECT_EQ(content::Look::material("ShineTest/Chrome lamp", {1, 1, 1, 1}, nullptr, true)->specular(), 0.0f);
}

TEST(LookShine, ACallersOwnValuesStand) {
  const auto model = content::Look::material("ShineTest/Model paint", content::Look::rgb(200, 0, 0));
  model->setSpecular(0.05f);
  model->setShininess(200.0f);
  const auto again = content::Look::material("ShineTest/Model paint", content::Look::rgb(200, 0, 0));
  EXPECT_EQ(again, model);
  EXPECT_FLOAT_EQ(again->specular(), 0.05f);
  EXPECT_FLOAT_EQ(again->shininess(), 200.0f);
}

// The model files carry the game's own highlights: a file material shines as the game's
// material that draws it (the one of its name, or the owner's own for the parts painted over),
// so a file made before the table changed is caught here.
TEST(LookShine, ModelFilesShineAsTheGamesMaterials) {
  const std::map<std::string, std::string> ownIn = {{"bike", "SportCar1/"}, {"rider", "SportCar1/"},
                                                    {"vehicle", "Prefabs/Vehicle1/"}};
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(engine::dataPath("models"))) {
    if (entry.path().extension() != ".gltf") continue;
    std::string error;
    const auto model = engine::ModelFile::load(entry.path(), error);
    ASSERT_NE(model, nullptr) << error;
    const std::string file = entry.path().filename().string();
    const std::string family = file.substr(0, file.find('_'));
    for (const engine::ModelMaterial& m : model->materials()) {
      if (m.emissive) continue;
      std::string game = m.name;
      if (m.name.find('/') == std::string::npos && ownIn.count(family)) game = ownIn.at(family) + m.name;
      if (game == "Prefabs/Vehicle1/Paint") game += "1";
      const auto shine = content::Shine::of(game);
      ASSERT_TRUE(shine.has_value()) << file << ": " << m.name;
      EXPECT_NEAR(m.specular, shine->specular, 1e-4f) << file << ": " << m.name;
      EXPECT_NEAR(m.shininess(), shine->shininess, 0.01f) << file << ": " << m.name;
      ++checked;
    }
  }
  EXPECT_GT(checked, 40);
}

}  // namespace
