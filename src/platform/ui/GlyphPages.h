#pragma once

#include <memory>
#include <vector>

#include "platform/ui/UiTexture.h"

namespace engine {

// Alpha textures of a fixed size that the glyphs of several fonts are packed into, shelf by
// shelf, a new page when one is full. Text in any size and face then shares a texture, and
// so does a plain colour: each page's top-left texels are opaque (UiTexture::opaqueCorner),
// so a whole screen of text and panels draws in one go instead of one draw per font.
// Pages never grow or move their glyphs, so coordinates handed out stay right.
class GlyphPages {
 public:
  static constexpr int kPageSize = 1024;

  struct Place {
    UiTexture* page = nullptr;  // null when a w x h bitmap can never fit
    int x = 0, y = 0;
  };
  // Room for a w x h bitmap with a clear pixel round it.
  Place reserve(int w, int h);
  std::size_t pageCount() const { return pages_.size(); }

 private:
  void addPage();

  std::vector<std::unique_ptr<UiTexture>> pages_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
