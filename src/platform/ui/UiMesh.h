#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class UiTexture;

struct UiVertex {
  Vec2 position;  // screen pixels, y down
  Vec2 uv;
  Vec4 colour;
};

// The triangles of one UI frame, in draw order, grouped into batches that share a texture
// (nullptr: plain colour; plain colour also shares a batch with a neighbouring texture that is
// opaque at (0, 0), UiTexture::opaqueCorner, sampling it there). Built on the CPU every frame, headless included; the renderer
// uploads it in one go. Buffers keep their capacity across frames.
class UiMesh {
 public:
  struct Batch {
    UiTexture* texture;
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
  };

  void clear();
  // A quad from four corners in order (top-left, top-right, bottom-right, bottom-left).
  void addQuad(UiTexture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Vec4& colour);
  // A triangle fan around points[0].
  void addFan(UiTexture* texture, const Vec2* points, const Vec2* uvs, int count, const Vec4& colour);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<Batch>& batches() const { return batches_; }
  bool empty() const { return indices_.empty(); }

 private:
  // Starts or continues the batch for `texture`; true when plain colour is to sample (0, 0)
  // of the batch's texture.
  bool useTexture(UiTexture* texture);

  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Batch> batches_;
  std::size_t batchFirstVertex_ = 0;  // the last batch's first vertex
};

}  // namespace engine
