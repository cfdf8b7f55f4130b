#include "platform/ui/GlyphPages.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kPadding = 1;  // keeps neighbours out of linear filtering
constexpr int kCorner = 2;   // the opaque block's side, at the page's top-left
}  // namespace

void GlyphPages::addPage() {
  auto page = std::make_unique<UiTexture>(kPageSize, kPageSize, UiTexture::Format::Alpha, std::vector<std::uint8_t>{});
  auto& px = page->mutablePixels();
  for (int y = 0; y < kCorner; ++y)
    for (int x = 0; x < kCorner; ++x) px[static_cast<std::size_t>(y * kPageSize + x)] = 255;
  page->setOpaqueCorner();
  pages_.push_back(std::move(page));
  // The first shelf starts right of the block.
  shelfX_ = kCorner + kPadding;
  shelfY_ = kPadding;
  shelfHeight_ = kCorner;
}

GlyphPages::Place GlyphPages::reserve(int w, int h) {
  if (w <= 0 || h <= 0 || w + kCorner + 2 * kPadding > kPageSize || h + 2 * kPadding > kPageSize) return {};
  if (pages_.empty()) addPage();
  if (shelfX_ + w + kPadding > kPageSize) {
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = kPadding;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + kPadding > kPageSize) addPage();
  const Place place{pages_.back().get(), shelfX_, shelfY_};
  shelfX_ += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h);
  return place;
}

}  // namespace engine
