/*
 * Writes a small scene with ModelWriter and reads the text back with ModelFile, so the checks
 * concern what a reader gets and not how the text is laid out. A failure can therefore come from
 * either side.
 */
#include "platform/render/ModelWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelFile.h"
#include "platform/render/Primitives.h"

namespace {

// An object drawn by several renderers is written whole: one mesh with a part per renderer,
// in order, each in its own material; a second object drawing the same shares that mesh.
TEST(ModelWriter, WritesEveryRendererOfAnObjectAsAPartOfItsMesh) {
  engine::World world;
  engine::GameObject& holder = world.createObject("Holder");
  const auto box = engine::Primitives::box(engine::Vec3(1.0f));
  const auto ball = engine::Primitives::sphere(0.5f, 6, 8);
  const auto red = std::make_shared<engine::Material>("Red");
  const auto blue = std::make_shared<engine::Material>("Blue");
  for (const char* name : {"Lamp", "Twin"}) {
    engine::GameObject& o = world.createObject(name, &holder.transform());
    o.addComponent<engine::MeshRenderer>(box, red);
    o.addComponent<engine::MeshRenderer>(ball, blue);
  }
  std::string error;
  const auto read = engine::ModelFile::parse(engine::ModelWriter::write(holder.transform(), "test"), {}, error);
  ASSERT_TRUE(read) << error;
  const engine::ModelNode* lamp = read->find("Lamp");
  const engine::ModelNode* twin = read->find("Twin");
  ASSERT_TRUE(lamp && twin);
  ASSERT_EQ(lamp->parts.size(), 2u);
  // The box has 12 triangles and the ball more, so parts written in the wrong order would show.
  EXPECT_EQ(lamp->parts[0].mesh->triangleCount(), box->triangleCount());
  EXPECT_EQ(lamp->parts[1].mesh->triangleCount(), ball->triangleCount());
  // A part holds an index into the model's materials. Names are compared because parsing makes new
  // materials.
  EXPECT_EQ(read->materials()[static_cast<std::size_t>(lamp->parts[0].material)].name, "Red");
  EXPECT_EQ(read->materials()[static_cast<std::size_t>(lamp->parts[1].material)].name, "Blue");
  ASSERT_EQ(twin->parts.size(), 2u);
  EXPECT_EQ(twin->parts[0].mesh, lamp->parts[0].mesh) << "one file mesh for both";
  // Counted per object drawing, not per mesh stored: the shared mesh counts twice.
  EXPECT_EQ(read->triangleCount(), 2 * (box->triangleCount() + ball->triangleCount()));
}

}  // namespace
