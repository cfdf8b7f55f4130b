/*
 * Turns a world's UI into plain rectangles and checks them for layout faults, without reading
 * pixels. screenBoxes walks the graphics twice: the first pass finds the last large backdrop, the
 * second collects what counts with it, measuring texts by their lines instead of their element's
 * rect. layoutFaults works on that list alone, but follows the stored object pointers to tell a
 * parent from an unrelated box, so the world's objects must still exist when it runs.
 */
#include "support/ScreenBoxes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiSystem.h"

namespace testing_support {

namespace {

constexpr float kSlack = 1.0f;  // pixels two boxes may share or pass an edge by

// The lines a text breaks into at this width, as the renderer breaks them: at '\n' and, when
// wrapping, before the word that would pass the width.
std::vector<int> lineWidths(engine::UiFont& font, const std::string& text, float width, bool wrap) {
  std::u32string codes;
  engine::UiFont::decodeUtf8(text, codes);
  std::vector<int> widths;
  std::size_t start = 0;
  // The <= gives empty text, or text ending in a newline, a last empty line. The result therefore
  // always has an entry, which inkOf needs to take the maximum.
  while (start <= codes.size()) {
    std::size_t end = codes.find(U'\n', start);
    if (end == std::u32string::npos) end = codes.size();
    std::u32string_view line(codes.data() + start, end - start);
    while (wrap && !line.empty() && static_cast<float>(font.measure(line)) > width) {
      std::size_t cut = line.size();
      // Steps back from the end, space by space, until the piece fits. With room for five equal
      // letters, "aa bb cc" is cut at 5, giving "aa bb" and leaving "cc".
      while (cut > 0 && static_cast<float>(font.measure(line.substr(0, cut))) > width) {
        // Searching from cut - 1 skips the space already tried; starting at cut would find it
        // again and never end.
        const std::size_t space = line.rfind(U' ', cut - 1);
        // With no earlier space the cut stays where it is, so a first word that is too wide still
        // gets a line of its own.
        if (space == std::u32string_view::npos || space == 0) break;
        cut = space;
      }
      if (cut == line.size() || cut == 0) break;  // one word wider than the box: it overflows
      widths.push_back(font.measure(line.substr(0, cut)));
      // The extra one drops the space at the break, so it counts towards neither line.
      line.remove_prefix(cut + 1);
    }
    widths.push_back(font.measure(line));
    start = end + 1;
  }
  return widths;
}

engine::UiRect inkOf(engine::UiSystem& ui, const engine::Text& text, const engine::UiRect& box) {
  const float scale = ui.pixelsPerUnit(text);
  // The font is fetched at its size in pixels, so 20 units at 1.5 pixels per unit asks for 30.
  // Without a usable scale or font, the whole box stands in for the letters.
  engine::UiFont* font = scale > 0.0f ? ui.font(text.bold(), static_cast<int>(std::lround(text.fontSize() * scale))) : nullptr;
  if (!font) return box;
  const std::vector<int> widths = lineWidths(*font, text.text(), box.w, text.wrap());
  const float w = static_cast<float>(*std::max_element(widths.begin(), widths.end()));
  // Letters fill about the middle three quarters of a line's height.
  const float lineH = static_cast<float>(font->lineHeight());
  // Trims an eighth of a line at top and bottom: two lines of 40 give 70, starting 5 below the
  // block's top.
  const float h = lineH * static_cast<float>(widths.size()) - 0.25f * lineH;
  using H = engine::Text::HAlign;
  using V = engine::Text::VAlign;
  // A line wider than its box gets a start outside it when centred or right-aligned: 120 in a box
  // of 100 at x = 0, centred, starts at -10. That lets layoutFaults see the spill.
  const float x = text.hAlign() == H::Left ? box.x : text.hAlign() == H::Centre ? box.x + 0.5f * (box.w - w) : box.x + box.w - w;
  const float full = lineH * static_cast<float>(widths.size());
  // Aligns by the untrimmed height, because the eighth at the top is added afterwards.
  const float top = text.vAlign() == V::Top ? box.y : text.vAlign() == V::Middle ? box.y + 0.5f * (box.h - full) : box.y + box.h - full;
  return {x, top + 0.125f * lineH, w, h};
}

// Boxes must share more than kSlack on both axes: if one ends at 100, a neighbour starting at 99
// passes and one at 98 counts.
bool overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.x + a.w > b.x + kSlack && b.x + b.w > a.x + kSlack && a.y + a.h > b.y + kSlack && b.y + b.h > a.y + kSlack;
}

bool inside(const engine::UiRect& inner, const engine::UiRect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.x + inner.w <= outer.x + outer.w + kSlack &&
         inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// The walk starts at the parent, so an object does not hold itself, and a null inner gives false.
bool holds(const engine::GameObject* outer, const engine::GameObject* inner) {
  for (const engine::GameObject* o = inner ? inner->parentObject() : nullptr; o; o = o->parentObject())
    if (o == outer) return true;
  return false;
}

// An image laid exactly over its parent's box tints that box; it is the box, not a thing on it.
bool tint(const engine::UiElement& element, const engine::UiRect& rect) {
  const engine::UiElement* parent = element.parentElement();
  // A canvas is no visible box, so an image filling one is not dismissed as a tint.
  if (!parent || parent->isCanvas()) return false;
  const engine::UiRect p = parent->screenRect();
  return std::fabs(p.x - rect.x) < kSlack && std::fabs(p.y - rect.y) < kSlack && std::fabs(p.w - rect.w) < kSlack &&
         std::fabs(p.h - rect.h) < kSlack;
}

std::string describe(const engine::UiRect& r) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.w, r.h);
  return text;
}

}  // namespace

std::vector<ScreenBox> screenBoxes(engine::World& world) {
  engine::UiSystem& ui = engine::UiSystem::of(world);
  const engine::Vec2 screen = ui.screenSize();
  std::vector<ScreenBox> boxes;
  // A page that dims the whole screen hides what lies under it: only the last such page and
  // what is on it count.
  const engine::GameObject* top = nullptr;
  int under = 0;  // things drawn so far: a backdrop drawn first hides nothing
  // Visiting order is taken as drawing order here: a later backdrop replaces an earlier one, which
  // makes the last one win.
  world.forEachComponent<engine::Graphic>([&](engine::Graphic& g) {
    auto* element = g.gameObject().getComponent<engine::UiElement>();
    if (!g.enabled() || g.drawColour().a <= 0.02f || !element || !element->canvas()) return;
    const engine::UiRect rect = element->screenRect();
    // At 1280x720 an image counts as a backdrop from 829440 square pixels up; text never does.
    const bool backdrop = !dynamic_cast<engine::Text*>(&g) && rect.w * rect.h >= 0.9f * screen.x * screen.y;
    if (backdrop && g.drawColour().a >= 0.45f && under > 0) top = &g.gameObject();
    ++under;
  });
  world.forEachComponent<engine::Graphic>([&](engine::Graphic& g) {
    // The backdrop's own object is tested separately because holds leaves it out; texts on that
    // same object still count.
    if (top && &g.gameObject() != top && !holds(top, &g.gameObject())) return;
    if (!g.enabled() || g.drawColour().a <= 0.02f) return;
    auto* element = g.gameObject().getComponent<engine::UiElement>();
    if (!element || !element->canvas()) return;
    const engine::UiRect rect = element->screenRect();
    if (auto* text = dynamic_cast<engine::Text*>(&g)) {
      // Empty text and text of spaces alone show nothing, so they make no box.
      if (text->text().find_first_not_of(' ') == std::string::npos) return;
      boxes.push_back({g.gameObject().name(), inkOf(ui, *text, rect), &g.gameObject(), true});
    } else if (rect.w * rect.h < 0.9f * screen.x * screen.y && !tint(*element, rect)) {
      boxes.push_back({g.gameObject().name(), rect, &g.gameObject(), false});
    }
  });
  return boxes;
}

std::vector<std::string> layoutFaults(const std::vector<ScreenBox>& boxes, engine::Vec2 screen) {
  std::vector<std::string> faults;
  const engine::UiRect whole{0.0f, 0.0f, screen.x, screen.y};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const ScreenBox& a = boxes[i];
    if (!inside(a.rect, whole)) faults.push_back(a.name + " " + describe(a.rect) + " is cut off by the screen's edge");
    // A text stays on the nearest box it is written on.
    if (a.text) {
      const ScreenBox* on = nullptr;
      // A candidate replaces the current choice only when it lies within it. For a label on a
      // button on a panel, the button wins whichever is listed first.
      for (const ScreenBox& b : boxes)
        if (!b.text && holds(b.object, a.object) && (!on || holds(on->object, b.object))) on = &b;
      if (on && !inside(a.rect, on->rect))
        faults.push_back(a.name + " " + describe(a.rect) + " spills out of " + on->name + " " + describe(on->rect));
    }
    // Starting after i reports each pair once and keeps a box from meeting itself.
    for (std::size_t k = i + 1; k < boxes.size(); ++k) {
      const ScreenBox& b = boxes[k];
      if (holds(a.object, b.object) || holds(b.object, a.object) || !overlap(a.rect, b.rect)) continue;
      faults.push_back(a.name + " " + describe(a.rect) + " overlaps " + b.name + " " + describe(b.rect));
    }
  }
  return faults;
}

}  // namespace testing_support
