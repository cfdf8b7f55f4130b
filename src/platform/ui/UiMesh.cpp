#include "platform/ui/UiMesh.h"

#include "platform/ui/UiTexture.h"

namespace engine {

namespace {
// Where a plain colour samples whatever texture its batch ends up with.
constexpr Vec2 kPlainUv{0.0f, 0.0f};
}  // namespace

void UiMesh::clear() {
  batchFirstVertex_ = 0;
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

bool UiMesh::useTexture(UiTexture* texture) {
  if (!batches_.empty()) {
    Batch& last = batches_.back();
    if (last.texture == texture) return false;
    // Plain colour joins a batch whose texture is opaque at (0, 0), sampling it there; a plain
    // batch takes on the next such texture the same way.
    if (!texture && last.texture && last.texture->opaqueCorner()) return true;
    if (!last.texture && texture && texture->opaqueCorner()) {
      last.texture = texture;
      for (std::size_t i = batchFirstVertex_; i < vertices_.size(); ++i) vertices_[i].uv = kPlainUv;
      return false;
    }
  }
  batches_.push_back({texture, static_cast<std::uint32_t>(indices_.size()), 0});
  batchFirstVertex_ = vertices_.size();
  return false;
}

void UiMesh::addQuad(UiTexture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Vec4& colour) {
  const bool atCorner = useTexture(texture);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], atCorner ? kPlainUv : uvs[i], colour});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  batches_.back().indexCount += 6;
}

void UiMesh::addFan(UiTexture* texture, const Vec2* points, const Vec2* uvs, int count, const Vec4& colour) {
  if (count < 3) return;
  const bool atCorner = useTexture(texture);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (int i = 0; i < count; ++i) vertices_.push_back({points[i], atCorner ? kPlainUv : uvs[i], colour});
  for (int i = 1; i + 1 < count; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + static_cast<std::uint32_t>(i));
    indices_.push_back(base + static_cast<std::uint32_t>(i + 1));
  }
  batches_.back().indexCount += static_cast<std::uint32_t>(3 * (count - 2));
}

}  // namespace engine
