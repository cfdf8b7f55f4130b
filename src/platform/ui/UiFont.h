#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/GlyphPages.h"
#include "platform/ui/UiTexture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// One TrueType face at one pixel size (SDL2_ttf), its glyphs rendered into glyph pages as
// characters are first used. The pages are CPU-side alpha textures, so text can be measured
// and laid out headless; the UI renderer uploads them when it draws. Fonts given the same
// pages share their textures.
class UiFont {
 public:
  // The faces ship in the data folder (fonts/, with their licence), so no system path is needed.
  static constexpr const char* kRegularFile = "fonts/DejaVuSans.ttf";
  static constexpr const char* kBoldFile = "fonts/DejaVuSans-Bold.ttf";
  // Where the face lives (dataPath of the file above).
  static std::string facePath(bool bold);

  struct Glyph {
    UiTexture* page = nullptr;       // where it was rendered; null for blanks
    int x = 0, y = 0, w = 0, h = 0;  // in the page; w == 0 for blanks
    int left = 0, top = 0;           // bitmap offset from the pen position and the line top
    int advance = 0;
  };

  // nullptr, with the reason in `error`, when the face cannot be opened. Without `pages` the
  // font keeps pages of its own.
  static std::unique_ptr<UiFont> open(const std::string& path, int pixelSize, std::string& error,
                                      std::shared_ptr<GlyphPages> pages = nullptr);
  ~UiFont();
  UiFont(const UiFont&) = delete;
  UiFont& operator=(const UiFont&) = delete;

  int pixelSize() const { return pixelSize_; }
  int lineHeight() const { return lineHeight_; }
  // Renders the glyph into a page on first use; a character the face lacks shows as '?'.
  const Glyph& glyph(char32_t ch);
  int kerning(char32_t previous, char32_t ch) const;
  // Width in pixels of one line of text.
  int measure(std::u32string_view line);

  // Appends the code points of UTF-8 text to `out`; malformed bytes become U+FFFD.
  static void decodeUtf8(std::string_view text, std::u32string& out);

 private:
  UiFont() = default;
  Glyph render(char32_t ch);

  TTF_Font* font_ = nullptr;
  int pixelSize_ = 0;
  int lineHeight_ = 0;
  std::shared_ptr<GlyphPages> pages_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine
