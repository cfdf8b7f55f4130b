#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/GlyphPages.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMesh.h"

namespace {

using engine::Vec2;

// What a screen's UI draws in: each draw is one batch of the frame's mesh. Panels and text of
// every size share the glyph pages' texture; a picture of its own breaks the run, and the
// drawing order stays as laid out.
class UiBatches : public ui_test::UiFixture {
 protected:
  enum class Part { Panel, Text, BoldText, BigText, Picture };

  void add(Part part, int n) {
    engine::GameObject& o = box("part " + std::to_string(n), {100.0f + 40.0f * static_cast<float>(n), 200}, {300, 80});
    auto& image = *o.getComponent<engine::Image>();
    image.setColour(kPanel);
    if (part == Part::Picture) image.setSprite({picture, {}});
    if (part == Part::Panel || part == Part::Picture) return;
    image.setColour({0, 0, 0, 0});  // a bare label: no panel of its own
    auto& text = o.addComponent<engine::Text>();
    text.setColour({1, 1, 1, 1});
    text.setText("Speed 0123");
    text.setFontSize(part == Part::BigText ? 64.0f : 24.0f);
    text.setBold(part == Part::BoldText);
  }

  // "g" glyph pages, "p" the picture, "-" plain colour.
  std::string batchKinds() {
    std::string out;
    for (const engine::UiMesh::Batch& b : ui->mesh().batches())
      out += !b.texture ? '-' : b.texture == picture.get() ? 'p' : b.texture->opaqueCorner() ? 'g' : '?';
    return out;
  }

  static constexpr engine::Vec4 kPanel{0.1f, 0.12f, 0.2f, 1.0f};
  std::shared_ptr<engine::UiTexture> picture = std::make_shared<engine::UiTexture>(
      8, 8, engine::UiTexture::Format::Rgba, std::vector<std::uint8_t>(8 * 8 * 4, 200));
};

TEST_F(UiBatches, PanelsAndTextOfEverySizeShareOneDraw) {
  using P = Part;
  const struct {
    const char* screen;
    std::vector<Part> parts;
    const char* batches;
  } cases[] = {
      {"a ride's readouts", {P::Panel, P::Text, P::Panel, P::BoldText, P::Panel, P::BigText, P::Text}, "g"},
      {"a panel before any text", {P::Panel, P::Panel, P::Text}, "g"},
      {"a picture between", {P::Panel, P::Text, P::Picture, P::Panel, P::BigText}, "gpg"},
      {"panels alone", {P::Panel, P::Panel}, "-"},
      {"a picture then a panel", {P::Picture, P::Panel}, "p-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    for (std::size_t i = 0; i < c.parts.size(); ++i) add(c.parts[i], static_cast<int>(i));
    frame();
    EXPECT_EQ(batchKinds(), c.batches);
    // Plain colour in a glyph batch samples the pages' opaque corner; elsewhere it keeps its own.
    const auto& v = ui->mesh().vertices();
    const auto& idx = ui->mesh().indices();
    for (const engine::UiMesh::Batch& b : ui->mesh().batches()) {
      if (!b.texture || !b.texture->opaqueCorner()) continue;
      for (std::uint32_t k = b.firstIndex; k < b.firstIndex + b.indexCount; ++k) {
        const engine::UiVertex& corner = v[idx[k]];
        if (corner.colour == kPanel) {
          EXPECT_EQ(corner.uv, Vec2(0.0f)) << "vertex " << idx[k];
        }
      }
    }
    const std::vector<engine::Transform*> parts = canvasObject->transform().children();
    for (engine::Transform* part : parts) world.destroy(part->gameObject());
    frame();
  }
}

}  // namespace

namespace {

// Glyphs packed into pages: never over each other or the opaque corner, a new page when one is
// full, and nothing for a bitmap no page can hold.
TEST(GlyphPagesPacking, PlacesDoNotOverlapAndOverflowStartsAPage) {
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{100, 100}, Size{37, 61}, Size{1019, 5}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    engine::GlyphPages pages;
    struct Box {
      engine::UiTexture* page;
      int x, y;
    };
    std::vector<Box> placed;
    while (pages.pageCount() < 2) {
      const auto p = pages.reserve(size.w, size.h);
      ASSERT_NE(p.page, nullptr);
      ASSERT_TRUE(p.page->opaqueCorner());
      ASSERT_LE(p.x + size.w, engine::GlyphPages::kPageSize);
      ASSERT_LE(p.y + size.h, engine::GlyphPages::kPageSize);
      EXPECT_TRUE(p.x >= 3 || p.y >= 3) << "clear of the corner block and its padding";
      for (const Box& b : placed) {
        if (b.page != p.page) continue;
        ASSERT_TRUE(p.x >= b.x + size.w + 1 || b.x >= p.x + size.w + 1 || p.y >= b.y + size.h + 1 ||
                    b.y >= p.y + size.h + 1)
            << "overlaps an earlier glyph";
      }
      placed.push_back({p.page, p.x, p.y});
    }
    EXPECT_GT(placed.size(), 2u);
    EXPECT_NE(placed.front().page, placed.back().page);
  }
  engine::GlyphPages pages;
  EXPECT_EQ(pages.reserve(engine::GlyphPages::kPageSize, 10).page, nullptr);
  EXPECT_EQ(pages.reserve(10, engine::GlyphPages::kPageSize).page, nullptr);
}

}  // namespace
