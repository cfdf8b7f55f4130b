#include <gtest/gtest.h>

#include <string>

#include "content/Look.h"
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

}  // namespace
