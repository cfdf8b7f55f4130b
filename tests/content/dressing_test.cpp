#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/RoadPiece.h"
#include "content/RoadThemes.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "raceflow/ThemeManager.h"
#include "raceflow/Themes.h"
#include "support/TestWorld.h"
#include "world/Trackpiece.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Ground dressing (sand, gravel, grass, pavement) lies flat at a few hundredths above 0;
// anything standing higher, up to a rider's head, is the footprint of an object a rider would
// see on the road or the rails. Lamp heads and palm crowns may reach out above that.
constexpr float kGround = 0.1f;
constexpr float kHead = 2.5f;

// The road's own parts, which are not dressing.
const std::set<std::string> kRoadParts = {"Road", "Divider", "Left rail", "Right rail", "Attach marker"};

void renderersUnder(GameObject& o, std::vector<engine::MeshRenderer*>& out) {
  for (engine::MeshRenderer* r : o.getComponents<engine::MeshRenderer>()) out.push_back(r);
  for (engine::Transform* child : o.transform().children()) renderersUnder(child->gameObject(), out);
}

// The points of a triangle between the ground and a rider's head: its corners in there and
// where its edges pass through either level, in the piece's own space.
void aboveGround(const Vec3 (&t)[3], std::vector<Vec3>& out) {
  for (int i = 0; i < 3; ++i) {
    const Vec3& a = t[i];
    const Vec3& b = t[(i + 1) % 3];
    if (a.y >= kGround && a.y <= kHead) out.push_back(a);
    for (const float level : {kGround, kHead})
      if ((a.y < level) != (b.y < level)) out.push_back(a + (b - a) * ((level - a.y) / (b.y - a.y)));
  }
}

struct Piece {
  std::string name;
  float nearest = 1e9f;  // the least |x| of any dressing above ground
  std::string what;
};

// The world's bend moves everything at one distance from the camera sideways by the same
// amount, so what stands clear of the rail line in a piece's own space stands clear of it on
// bends either way; and every piece is one of these, laid end to end.
std::vector<Piece> measure(bool twoWay) {
  testing_support::TestWorld world;
  auto& manager = world.createObject("Themes").addComponent<ThemeManager>();
  content::buildThemes(world, manager, twoWay);
  std::vector<Piece> pieces;
  for (auto& theme : manager.gameThemes) {
    for (const auto& trackRef : theme->allChildPieces) {
      GameObject& piece = trackRef->gameObject();
      Piece p;
      p.name = piece.name();
      const engine::Mat4 toPiece = glm::inverse(piece.transform().worldMatrix());
      for (engine::Transform* child : piece.transform().children()) {
        if (kRoadParts.count(child->gameObject().name())) continue;
        std::vector<engine::MeshRenderer*> renderers;
        renderersUnder(child->gameObject(), renderers);
        for (const engine::MeshRenderer* r : renderers) {
          const engine::Mat4 m = toPiece * r->gameObject().transform().worldMatrix();
          const auto& v = r->mesh()->vertices();
          const auto& idx = r->mesh()->indices();
          std::vector<Vec3> up;
          for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            Vec3 t[3];
            for (int k = 0; k < 3; ++k) t[k] = Vec3(m * engine::Vec4(v[idx[i + k]].position, 1.0f));
            up.clear();
            aboveGround(t, up);
            for (const Vec3& at : up) {
              if (std::abs(at.x) >= p.nearest) continue;
              p.nearest = std::abs(at.x);
              p.what = r->gameObject().name() + " at z " + std::to_string(at.z);
            }
          }
        }
      }
      pieces.push_back(p);
    }
  }
  return pieces;
}

class Dressing : public ::testing::TestWithParam<bool> {};

// Nothing of a theme's dressing stands on the road, the rails or the shoulder in front of the
// verges: a rider never sees a mound, stone or post across the rail line.
TEST_P(Dressing, NothingStandsNearerTheRoadThanTheVerges) {
  const std::vector<Piece> pieces = measure(GetParam());
  ASSERT_GE(pieces.size(), 6u);
  for (const Piece& p : pieces)
    EXPECT_GE(p.nearest, content::RoadPiece::kShoulderX) << p.name << ": " << p.what;
}

INSTANTIATE_TEST_SUITE_P(Roads, Dressing, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "twoWay" : "oneWay"); });

}  // namespace
