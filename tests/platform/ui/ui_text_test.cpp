/*
 * Tests text alignment, wrapping and scaling through the positions of glyph quads, with no pixels
 * drawn. The fixture puts one label on the canvas; a test changes the label, and ink() runs a
 * frame and reduces the mesh to a bounding box and a glyph count. The label is all that is drawn,
 * so the whole mesh belongs to it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMesh.h"

namespace {

using engine::Text;
using engine::Vec2;

// Text is laid out headless: the glyph quads of the last frame tell where the ink went.
class TextLayout : public ui_test::UiFixture {
 protected:
  TextLayout() {
    engine::GameObject& o = world.createObject("label", &canvasObject->transform());
    engine::UiElement::of(o).place({0, 0}, {0, 0}, {100, 100}, {600, 200});  // x 100..700, y 100..300
    text = &o.addComponent<Text>();
    text->setFontSize(32);
  }
  struct Ink {
    Vec2 min, max;
    std::size_t glyphs;
  };
  // A glyph is one quad, hence vertices / 4. The bounds start inverted so that the first vertex
  // replaces them; with no glyphs they stay inverted and the count is 0.
  Ink ink() {
    frame();
    Ink out{Vec2(1e9f), Vec2(-1e9f), ui->mesh().vertices().size() / 4};
    for (const auto& v : ui->mesh().vertices()) {
      out.min = glm::min(out.min, v.position);
      out.max = glm::max(out.max, v.position);
    }
    return out;
  }
  Text* text = nullptr;
};

TEST_F(TextLayout, AlignsInsideItsRect) {
  text->setText("Ride");
  const struct {
    Text::HAlign h;
    Text::VAlign v;
    float x;  // where the ink's left, centre or right edge should be
    float y;
  } cases[] = {{Text::HAlign::Left, Text::VAlign::Top, 100, 100},
               {Text::HAlign::Centre, Text::VAlign::Middle, 400, 200},
               {Text::HAlign::Right, Text::VAlign::Bottom, 700, 300}};
  for (const auto& c : cases) {
    text->setAlignment(c.h, c.v);
    const Ink i = ink();
    ASSERT_EQ(i.glyphs, 4u);
    // Measures the edge that the alignment pins: the left or right one, or the midpoint of both
    // when centred.
    const float x = c.h == Text::HAlign::Left ? i.min.x : c.h == Text::HAlign::Right ? i.max.x : (i.min.x + i.max.x) / 2;
    const float y = c.v == Text::VAlign::Top ? i.min.y : c.v == Text::VAlign::Bottom ? i.max.y : (i.min.y + i.max.y) / 2;
    EXPECT_NEAR(x, c.x, 6.0f);
    EXPECT_NEAR(y, c.y, 12.0f);  // ascender and descender room
  }
}

TEST_F(TextLayout, WrapsAtSpacesToFitTheWidthUnlessTold) {
  text->setText("one two three four five six seven eight nine ten eleven twelve");
  const Ink wrapped = ink();
  // Half a unit of slack past the rect's right edge at 700.
  EXPECT_LE(wrapped.max.x, 700.5f);
  EXPECT_GT(wrapped.max.y - wrapped.min.y, 60.0f);  // at least two lines
  text->setWrap(false);
  const Ink oneLine = ink();
  EXPECT_GT(oneLine.max.x, 700.0f);
  EXPECT_LT(oneLine.max.y - oneLine.min.y, 40.0f);
  EXPECT_EQ(wrapped.glyphs, oneLine.glyphs);  // blanks draw nothing either way
}

TEST_F(TextLayout, GlyphsScaleWithTheScreenAndBlanksDrawNothing) {
  text->setText("A B");
  const Ink small = ink();
  EXPECT_EQ(small.glyphs, 2u);
  ui->setScreenSize({2560, 1440});
  const Ink large = ink();
  EXPECT_NEAR(large.max.x - large.min.x, 2.0f * (small.max.x - small.min.x), 3.0f);
  // The new screen is twice 1280 x 720 and positions are in pixels, so the left edge at 100 units
  // lands near 200.
  EXPECT_NEAR(large.min.x, 200.0f, 6.0f);
}

}  // namespace
