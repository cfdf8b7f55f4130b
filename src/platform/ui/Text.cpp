/*
 * Turns a UTF-8 string into textured quads, one per visible glyph. build picks a font at the
 * on-screen pixel size, decodes the string into codes_, and has breakLines fill lines_ with index
 * ranges into codes_ and their pixel widths. It then walks those lines with a pen in pixels and
 * scales the result back to canvas units for the matrix. Both buffers are refilled on each build
 * that gets as far as a font, so a Line is meaningful only with the codes_ it was cut from.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/ui/UiFont.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void Text::breakLines(UiFont& font, float maxWidth) {
  // The loop below uses <= so that text ending in '\n' still yields a last, empty line: "a\n"
  // gives the ranges 0-1 and 2-2.
  lines_.clear();
  std::size_t start = 0;
  while (start <= codes_.size()) {
    std::size_t end = codes_.find(U'\n', start);
    if (end == std::u32string::npos) end = codes_.size();
    // Greedy wrap: take words while they fit; a single word too long stays whole.
    std::size_t lineStart = start;
    while (true) {
      const std::u32string_view rest(codes_.data() + lineStart, end - lineStart);
      int width = font.measure(rest);
      std::size_t lineEnd = end;
      if (wrap_ && width > maxWidth) {
        std::size_t cut = std::u32string::npos;
        // The first space is accepted even if the word before it is too wide, so a break always
        // makes progress. Later spaces replace it while the text up to them fits. With a limit of
        // 100 and widths of 40, 90 and 130 at successive spaces, the cut stays at 90.
        for (std::size_t i = lineStart; i < end; ++i) {
          if (codes_[i] != U' ') continue;
          const int w = font.measure(std::u32string_view(codes_.data() + lineStart, i - lineStart));
          if (w > maxWidth && cut != std::u32string::npos) break;
          cut = i;
          width = w;
        }
        if (cut != std::u32string::npos) lineEnd = cut;
      }
      lines_.push_back({lineStart, lineEnd, width});
      if (lineEnd == end) break;
      lineStart = lineEnd + 1;  // drop the space at the break
    }
    start = end + 1;
  }
}

void Text::build(UiMesh& mesh, const UiRect& rect, const UiMatrix& m, UiSystem& ui) {
  const Vec4 colour = drawColour();
  if (text_.empty() || colour.a <= 0.0f || fontSize_ <= 0.0f) return;
  const float scale = ui.pixelsPerUnit(*this);
  if (scale <= 0.0f) return;
  // The font is chosen in real pixels so glyphs stay sharp: size 28 at scale 1.5 asks for 42.
  UiFont* font = ui.font(bold_, static_cast<int>(std::lround(fontSize_ * scale)));
  if (!font) return;
  // decodeUtf8 appends, so the previous text must go first.
  codes_.clear();
  UiFont::decodeUtf8(text_, codes_);
  breakLines(*font, rect.w * scale);

  // Lay out in pixels, then map back to canvas units through the element's matrix.
  const float unit = 1.0f / scale;
  const float blockHeight = static_cast<float>(lines_.size() * static_cast<std::size_t>(font->lineHeight()));
  // Slack may be negative: a block taller than the rect then overflows both ends when Middle and
  // the top when Bottom. The start is rounded to a whole pixel.
  const float slackY = rect.h * scale - blockHeight;
  const float top = vAlign_ == VAlign::Top ? 0.0f : vAlign_ == VAlign::Middle ? slackY * 0.5f : slackY;
  float lineTop = std::round(rect.y * scale + top);
  for (const Line& line : lines_) {
    const float slackX = rect.w * scale - static_cast<float>(line.width);
    float pen = std::round(rect.x * scale +
                           (hAlign_ == HAlign::Left ? 0.0f : hAlign_ == HAlign::Centre ? slackX * 0.5f : slackX));
    char32_t previous = 0;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const char32_t ch = codes_[i];
      // Kerning and advance are added just as UiFont::measure does, so the drawn line matches the
      // width used to align it.
      pen += static_cast<float>(font->kerning(previous, ch));
      previous = ch;
      const UiFont::Glyph& g = font->glyph(ch);
      if (g.w > 0 && g.page) {
        const float x0 = (pen + static_cast<float>(g.left)) * unit;
        const float y0 = (lineTop + static_cast<float>(g.top)) * unit;
        const float x1 = x0 + static_cast<float>(g.w) * unit;
        const float y1 = y0 + static_cast<float>(g.h) * unit;
        const Vec2 corners[4] = {applyMatrix(m, {x0, y0}), applyMatrix(m, {x1, y0}), applyMatrix(m, {x1, y1}),
                                 applyMatrix(m, {x0, y1})};
        const float aw = static_cast<float>(g.page->width()), ah = static_cast<float>(g.page->height());
        const float u0 = static_cast<float>(g.x) / aw, v0 = static_cast<float>(g.y) / ah;
        const float u1 = static_cast<float>(g.x + g.w) / aw, v1 = static_cast<float>(g.y + g.h) / ah;
        const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        mesh.addQuad(g.page, corners, uvs, colour);
      }
      pen += static_cast<float>(g.advance);
    }
    lineTop += static_cast<float>(font->lineHeight());
  }
}

}  // namespace engine
