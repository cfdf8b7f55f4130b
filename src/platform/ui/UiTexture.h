#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Pixels for UI drawing, kept on the CPU and uploaded to GL by the UI renderer when first
// drawn (and again after markDirty). Works headless: without a GL context nothing is uploaded.
// Rows run top to bottom. Alpha textures (the glyph atlases) hold one coverage byte a pixel
// and draw as white with that alpha, tinted by the vertex colour.
class UiTexture {
 public:
  enum class Format { Rgba, Alpha };

  UiTexture(int width, int height, Format format, std::vector<std::uint8_t> pixels);
  ~UiTexture();
  UiTexture(const UiTexture&) = delete;
  UiTexture& operator=(const UiTexture&) = delete;

  // A picture file (PNG, JPEG ...) through stb_image; nullptr with the reason in `error`.
  static std::shared_ptr<UiTexture> load(const std::string& path, std::string& error);

  int width() const { return width_; }
  int height() const { return height_; }
  Format format() const { return format_; }
  int bytesPerPixel() const { return format_ == Format::Rgba ? 4 : 1; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // For writers that change pixels in place; call markDirty afterwards.
  std::vector<std::uint8_t>& mutablePixels() { return pixels_; }
  void markDirty() { gpu.dirty = true; }
  // Whether the texel at (0, 0) is opaque white: then a plain colour can be drawn from this
  // texture at texture coordinate (0, 0) (clamped at the edge, filtering cannot reach past it),
  // in the same batch as the rest (see UiMesh).
  bool opaqueCorner() const { return opaqueCorner_; }
  void setOpaqueCorner() { opaqueCorner_ = true; }

  // GL state, managed by UiRenderer only. `generation` tells which GL context the name
  // belongs to; a texture drawn in a newer context is uploaded again.
  struct GpuState {
    unsigned name = 0;
    unsigned generation = 0;
    bool dirty = true;
  } gpu;

  // Names of destroyed textures, deleted by the renderer when their context is current.
  struct Orphan {
    unsigned name;
    unsigned generation;
  };
  static std::vector<Orphan>& orphans();

 private:
  int width_;
  int height_;
  Format format_;
  std::vector<std::uint8_t> pixels_;
  bool opaqueCorner_ = false;
};

}  // namespace engine
