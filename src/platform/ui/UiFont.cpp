/*
 * Loads a face through SDL_ttf and serves glyphs from a cache. A first request for a character,
 * whether from measure or from drawing, renders it, crops it and copies its alpha into a shared
 * page; later requests only look it up. Sizes and offsets are whole pixels.
 */
#include "platform/ui/UiFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/DataPath.h"

namespace engine {

std::string UiFont::facePath(bool bold) { return dataPath(bold ? kBoldFile : kRegularFile).string(); }

std::unique_ptr<UiFont> UiFont::open(const std::string& path, int pixelSize, std::string& error,
                                     std::shared_ptr<GlyphPages> pages) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = TTF_GetError();
    return nullptr;
  }
  pixelSize = std::max(pixelSize, 1);
  TTF_Font* face = TTF_OpenFont(path.c_str(), pixelSize);
  if (!face) {
    error = "cannot open font " + path + ": " + TTF_GetError();
    return nullptr;
  }
  std::unique_ptr<UiFont> font(new UiFont());
  font->font_ = face;
  font->pixelSize_ = pixelSize;
  font->lineHeight_ = TTF_FontLineSkip(face);
  font->pages_ = pages ? std::move(pages) : std::make_shared<GlyphPages>();
  return font;
}

UiFont::~UiFont() {
  // After TTF_Quit the library is gone and the face must not be closed through it.
  if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

const UiFont::Glyph& UiFont::glyph(char32_t ch) {
  auto it = glyphs_.find(ch);
  if (it != glyphs_.end()) return it->second;
  // A missing character is cached as a copy of '?', so the face is asked once. Excluding '?'
  // itself stops endless recursion in a face without one. References returned stay valid as the
  // map grows, since unordered_map never moves its elements.
  if (ch != U'?' && !TTF_GlyphIsProvided32(font_, ch)) return glyphs_.emplace(ch, glyph(U'?')).first->second;
  return glyphs_.emplace(ch, render(ch)).first->second;
}

int UiFont::kerning(char32_t previous, char32_t ch) const {
  if (previous == 0) return 0;
  return TTF_GetFontKerningSizeGlyphs32(font_, previous, ch);
}

int UiFont::measure(std::u32string_view line) {
  int width = 0;
  char32_t previous = 0;
  for (char32_t ch : line) {
    width += kerning(previous, ch) + glyph(ch).advance;
    previous = ch;
  }
  return width;
}

UiFont::Glyph UiFont::render(char32_t ch) {
  Glyph g;
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  // The advance is read first, so a blank, or a glyph whose rendering or page space fails, still
  // moves the pen.
  if (TTF_GlyphMetrics32(font_, ch, &minX, &maxX, &minY, &maxY, &g.advance) != 0) return g;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, ch, SDL_Color{255, 255, 255, 255});
  if (!rendered) return g;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return g;
  // Crop to the inked box so blanks and margins take no atlas space.
  const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
  auto alphaAt = [&](int x, int y) { return px[y * rgba->pitch + x * 4 + 3]; };
  int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (alphaAt(x, y) != 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  // With no inked pixel x1 stays -1, below x0, and no space is reserved.
  const GlyphPages::Place place = x1 >= x0 ? pages_->reserve(x1 - x0 + 1, y1 - y0 + 1) : GlyphPages::Place{};
  if (place.page) {
    g.page = place.page;
    g.x = place.x;
    g.y = place.y;
    g.w = x1 - x0 + 1;
    g.h = y1 - y0 + 1;
    // The rendered box starts at the pen, or further left for a glyph reaching behind it.
    g.left = std::min(minX, 0) + x0;
    g.top = y0;
    auto& page = g.page->mutablePixels();
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w; ++x)
        page[static_cast<std::size_t>(g.y + y) * g.page->width() + g.x + x] = alphaAt(x0 + x, y0 + y);
    g.page->markDirty();
  }
  SDL_FreeSurface(rgba);
  return g;
}

void UiFont::decodeUtf8(std::string_view text, std::u32string& out) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the number of continuation bytes, or -1 if it cannot start a character.
    // For E2 82 AC that is 2: the mask 0x0F leaves 2, then 0x82, then 0x20AC.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : static_cast<char32_t>(c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Skips only the bad lead byte, so a valid character right after it is still decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
}

}  // namespace engine
