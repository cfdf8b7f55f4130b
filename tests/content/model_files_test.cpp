/*
 * Guards the bike, rider and vehicle model files from the tool that makes them to the spawned
 * bike. The first tests compare the committed files byte for byte with a fresh export, then send
 * built trees through the writer and parser and compare both ends. Others load the files for each
 * style and look for the parts by name and place, and add up triangles. The last two point
 * LANESPLIT_DATA_DIR at a temporary folder with a broken or partless file, spawn SportCar1 and
 * read the captured log, so the variable has to be set before the bikes are registered and cleared
 * afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/BikeModel.h"
#include "content/Bikes.h"
#include "content/RiderModel.h"
#include "content/Vehicles.h"
#include "models/BikeBuilder.h"
#include "models/ModelExport.h"
#include "models/RiderBuilder.h"
#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelFile.h"
#include "platform/render/ModelWriter.h"
#include "ride/Gamecontrol.h"
#include "support/TestWorld.h"
#include "world/AIcontrol.h"

namespace {

namespace fs = std::filesystem;
using content::BikeStyle;

// Binary mode keeps the bytes as they are on disk. A file that can't be opened reads as an empty
// string, not as an error, so existence has to be checked separately.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

fs::path committed() { return fs::path(LANESPLIT_SOURCE_DATA_DIR) / "models"; }

// The committed models are exactly what the tool writes today: remake them with
// `build/make_models data/models` after changing the modelling code.
TEST(ModelFiles, TheCommittedFilesAreWhatTheToolWrites) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path out = fs::path(testing::TempDir()) / ("lanesplit-make-models-" + std::to_string(getpid()));
  std::string error;
  ASSERT_TRUE(models::writeModels(out, error)) << error;
  std::set<std::string> written;
  for (const auto& entry : fs::directory_iterator(out)) {
    const std::string name = entry.path().filename().string();
    written.insert(name);
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::exists(committed() / name)) << "not committed";
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files whole; the trace
    // above names the file.
    EXPECT_TRUE(readAll(entry.path()) == readAll(committed() / name)) << "differs from the tool's";
  }
  // The loop above finds files that are missing or differ; this one goes the other way and finds
  // leftovers, such as the file of a style that has since been renamed.
  for (const auto& entry : fs::directory_iterator(committed()))
    EXPECT_TRUE(written.count(entry.path().filename().string())) << entry.path() << " is not made by the tool";
  // Two files for each style (bike and rider) and one for each vehicle, plus the three named here:
  // 5 styles and 8 vehicles would make 2 * 5 + 8 + 3 = 21.
  EXPECT_EQ(written.size(), 2u * content::kBikeStyleCount + content::kVehicleCount + 3u);  // + wheel, coin, box
  fs::remove_all(out);
}

// Depth first: each object's name, its vertex count and material name when drawn.
std::vector<std::string> describe(const engine::Transform& t) {
  std::vector<std::string> out;
  // The walk starts at the children of `t`, so the holder's own name is not in the list. A drawn
  // object gives a line like "Rim 96 Black", an undrawn one just its name.
  std::function<void(const engine::Transform&)> visit = [&](const engine::Transform& at) {
    std::string line = at.gameObject().name();
    if (const auto* r = at.gameObject().getComponent<engine::MeshRenderer>(); r && r->mesh())
      line += " " + std::to_string(r->mesh()->vertices().size()) + " " + r->material()->name();
    out.push_back(line);
    for (const engine::Transform* c : at.children()) visit(*c);
  };
  for (const engine::Transform* c : t.children()) visit(*c);
  return out;
}

// The parameter is a style's index, cast to BikeStyle in each test.
class StyleModel : public testing::TestWithParam<int> {};

// Built, written and read back: the same tree, meshes and materials, each part where it was.
TEST_P(StyleModel, WrittenAndReadBackGivesTheBuiltTree) {
  const auto style = static_cast<BikeStyle>(GetParam());
  for (const bool bike : {true, false}) {
    SCOPED_TRACE(bike ? "bike" : "rider");
    engine::World built;
    engine::GameObject& holder = built.createObject("Model");
    if (bike) models::BikeBuilder::build(built, holder.transform(), style);
    else models::RiderBuilder::build(built, holder.transform(), style);
    std::string error;
    const auto model = engine::ModelFile::parse(engine::ModelWriter::write(holder.transform(), "test"), {}, error);
    ASSERT_TRUE(model) << error;

    engine::World read;
    engine::GameObject& back = read.createObject("Model");
    // The reader leaves making materials to the caller. This one carries over name, colour and
    // emissive, which are the properties compared below.
    model->instantiate(read, back.transform(), [](const engine::ModelMaterial& m) {
      auto material = std::make_shared<engine::Material>(m.name, m.colour);
      material->setEmissive(m.emissive);
      return material;
    });
    EXPECT_EQ(describe(back.transform()), describe(holder.transform()));

    // Both trees are flattened parent first, children in order, so the same index means the same
    // object in `a` and `b`. The size check must stay fatal, since the loop indexes `b` by the
    // length of `a`.
    std::vector<engine::Transform*> a, b;
    std::function<void(engine::Transform&, std::vector<engine::Transform*>&)> flat = [&](engine::Transform& t, auto& v) {
      v.push_back(&t);
      for (engine::Transform* c : t.children()) flat(*c, v);
    };
    flat(holder.transform(), a);
    flat(back.transform(), b);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      SCOPED_TRACE(a[i]->gameObject().name());
      EXPECT_LT(glm::length(a[i]->position() - b[i]->position()), 1e-4f);
      // A quaternion and its negative are the same rotation, hence the absolute value. The limit
      // of 0.99999 allows a turn of about half a degree (2 * acos(0.99999)).
      EXPECT_GT(std::abs(glm::dot(a[i]->rotation(), b[i]->rotation())), 0.99999f);
      const auto* ra = a[i]->gameObject().getComponent<engine::MeshRenderer>();
      const auto* rb = b[i]->gameObject().getComponent<engine::MeshRenderer>();
      // Objects that only group others have no renderer, and for them place and rotation are all
      // there is to compare.
      if (!ra) continue;
      ASSERT_TRUE(rb);
      EXPECT_LT(glm::length(ra->material()->colour() - rb->material()->colour()), 1e-5f);
      EXPECT_EQ(ra->material()->emissive(), rb->material()->emissive());
      // The tree description already matched the vertex counts; the bounds add that the shape kept
      // its size and place.
      const engine::Bounds& ba = ra->mesh()->bounds();
      const engine::Bounds& bb = rb->mesh()->bounds();
      EXPECT_LT(glm::length(ba.min - bb.min) + glm::length(ba.max - bb.max), 1e-5f);
    }
  }
}

// Range leaves out its end, so the last index is kBikeStyleCount - 1. The style's name becomes
// part of the test's name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Styles, StyleModel, testing::Range(0, content::kBikeStyleCount),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(content::bikeStyleModel(static_cast<BikeStyle>(info.param)).name);
                         });

// The objects the ride moves are where it looks for them, in every style's files: the wheels'
// turning parts at the top (the front ones on the bar, which turns them), the bar's crossbar,
// the rider's arm chains and gloves.
TEST_P(StyleModel, TheFilesHoldThePartsTheRideMoves) {
  const auto style = static_cast<BikeStyle>(GetParam());
  std::string error;
  const auto bike = engine::ModelFile::load(engine::dataPath("models/" + content::BikeModel::fileName(style)), error);
  const auto rider = engine::ModelFile::load(engine::dataPath("models/" + content::RiderModel::fileName(style)), error);
  ASSERT_TRUE(bike && rider) << error;
  // Looks at direct children only, so a part nested one level too deep counts as missing. Children
  // are indices into the model's nodes; the result points into that model, or is null when nothing
  // matches.
  const auto childNamed = [](const engine::ModelFile& m, const engine::ModelNode& n, const std::string& name) {
    for (const int c : n.children)
      if (m.nodes()[static_cast<std::size_t>(c)].name == name) return &m.nodes()[static_cast<std::size_t>(c)];
    return static_cast<const engine::ModelNode*>(nullptr);
  };
  const engine::ModelNode* bar = bike->findRoot("Handlebar");
  ASSERT_TRUE(bar);
  EXPECT_TRUE(childNamed(*bike, *bar, "Crossbar"));
  // The empty suffix stands for the wheel itself: "" looks for RearWheel and FrontWheel, "Rim" for
  // RearWheelRim and FrontWheelRim. Rear parts must be roots, front ones children of the bar.
  for (const char* part : {"", "Rim", "Hub", "Disc"}) {
    const engine::ModelNode* rear = bike->findRoot(std::string("RearWheel") + part);
    const engine::ModelNode* front = childNamed(*bike, *bar, std::string("FrontWheel") + part);
    ASSERT_TRUE(rear && front) << part;
    EXPECT_FALSE(rear->parts.empty() || front->parts.empty()) << part;
    // With w first, this is the identity: the file may not store a rear part already turned.
    EXPECT_EQ(rear->rotation, engine::Quat(1, 0, 0, 0)) << "turns about the axle as it stands";
  }
  const engine::ModelNode* seated = rider->findRoot("Rider");
  ASSERT_TRUE(seated);
  for (const std::string side : {"Left", "Right"}) {
    const engine::ModelNode* shoulder = childNamed(*rider, *seated, "Shoulder" + side);
    // Each step passes a null on instead of following it, so the one assertion on `hand` covers
    // the whole chain from shoulder to hand.
    const engine::ModelNode* elbow = shoulder ? childNamed(*rider, *shoulder, "Elbow" + side) : nullptr;
    const engine::ModelNode* hand = elbow ? childNamed(*rider, *elbow, "Hand" + side) : nullptr;
    ASSERT_TRUE(hand) << side;
    EXPECT_TRUE(childNamed(*rider, *hand, "Glove" + side)) << side;
  }
}

// The software renderer draws a bike and its rider of any style within its budget.
TEST(ModelFiles, EachBikeAndRiderStayWithinTheTriangleBudget) {
  for (int i = 0; i < content::kBikeStyleCount; ++i) {
    const auto style = static_cast<BikeStyle>(i);
    SCOPED_TRACE(content::bikeStyleModel(style).name);
    std::string error;
    const auto bike = engine::ModelFile::load(engine::dataPath("models/" + content::BikeModel::fileName(style)), error);
    const auto rider = engine::ModelFile::load(engine::dataPath("models/" + content::RiderModel::fileName(style)), error);
    ASSERT_TRUE(bike && rider) << error;
    // The budget is shared and the limit itself is too much: a bike of 5000 triangles leaves its
    // rider 2999 at most.
    EXPECT_LT(bike->triangleCount() + rider->triangleCount(), 8000u);
  }
}

// A damaged model file costs the bike its looks, not the ride: the game logs it and stands in
// a plain bike and rider with the parts the ride moves.
TEST(ModelFiles, ADamagedFileIsLoggedAndStoodInFor) {
  const fs::path root = fs::path(testing::TempDir()) / ("lanesplit-damaged-models-" + std::to_string(getpid()));
  fs::create_directories(root / "models");
  const content::BikeInfo& first = content::bikeCatalogue()[0];
  // The bike's file breaks off in the middle of its JSON and the rider's is no JSON at all. Each
  // temporary stream closes at the end of its statement, so the text is on disk before anything
  // loads it.
  std::ofstream(root / "models" / content::BikeModel::fileName(first.style)) << "{\"asset\": {\"version\": \"2.0\"}, [";
  std::ofstream(root / "models" / content::RiderModel::fileName(first.style)) << "not a model";
  ::setenv("LANESPLIT_DATA_DIR", root.c_str(), 1);
  // The capture has to be in place before the bikes are registered and spawned, or errors logged
  // on the way would be missed.
  engine::LogCapture log;
  testing_support::TestWorld world;
  world.addSubsystem<engine::PhysicsWorld>();
  content::registerBikes(world);
  engine::GameObject* bike = world.instantiate("SportCar1", {0.0f, 0.0f, 0.0f});
  ::unsetenv("LANESPLIT_DATA_DIR");
  // A fatal failure leaves the test at once, so the variable is cleared before this line;
  // otherwise later tests would go on looking for their data in the temporary folder.
  ASSERT_NE(bike, nullptr);
  EXPECT_TRUE(log.containsError(content::BikeModel::fileName(first.style)));
  EXPECT_TRUE(log.containsError(content::RiderModel::fileName(first.style)));
  for (const char* part : {"Handlebar", "RearWheel", "FrontWheel", "Rider", "HandLeft", "GripTargetRight"})
    EXPECT_NE(world.findObject(part), nullptr) << part;
  bike->removeComponent(*bike->getComponent<Gamecontrol>());
  bike->removeComponent(*bike->getComponent<AIcontrol>());
  world.frames(30, 0.02);  // the wheels, the bar and the arms still move
  fs::remove_all(root);
}

// A file the game can read but not use (no handlebar where the game looks for it) is checked
// and logged once, not at every spawn of the bike: every copy stands in for it the same way.
TEST(ModelFiles, AFileLackingAPartIsLoggedOnceHoweverOftenItSpawns) {
  const fs::path root = fs::path(testing::TempDir()) / ("lanesplit-partless-models-" + std::to_string(getpid()));
  fs::create_directories(root / "models");
  const content::BikeInfo& first = content::bikeCatalogue()[0];
  // This file is well formed, so it gets past parsing and fails only the check for parts: its
  // single root is called Frame. No rider file is written, which is why the count below goes by
  // the message's text and not by the number of errors.
  std::ofstream(root / "models" / content::BikeModel::fileName(first.style))
      << R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"name": "Frame"}]})";
  ::setenv("LANESPLIT_DATA_DIR", root.c_str(), 1);
  engine::LogCapture log;
  testing_support::TestWorld world;
  world.addSubsystem<engine::PhysicsWorld>();
  content::registerBikes(world);
  int handlebars = 0;
  // Adds one for each object with exactly this name anywhere under the bike, and the total runs on
  // over all three copies.
  const std::function<void(const engine::Transform&)> count = [&](const engine::Transform& t) {
    handlebars += t.gameObject().name() == "Handlebar";
    for (const engine::Transform* c : t.children()) count(*c);
  };
  for (int i = 0; i < 3; ++i) {
    // The copies stand at x = 0, 4 and 8, apart from each other.
    engine::GameObject* bike = world.instantiate("SportCar1", {4.0f * static_cast<float>(i), 0.0f, 0.0f});
    ASSERT_NE(bike, nullptr);
    count(bike->transform());
  }
  ::unsetenv("LANESPLIT_DATA_DIR");
  int lines = 0;
  // Each captured line adds 1 if it holds the phrase, whatever else it says. Three spawns must
  // still give a single such line, so a check repeated for each copy would show here as 3.
  for (const auto& line : log.lines()) lines += line.text.find("no Handlebar at its top level") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(handlebars, 3) << "each copy has the stand-in's";
  fs::remove_all(root);
}

}  // namespace
