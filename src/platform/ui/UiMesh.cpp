#include "platform/ui/UiMesh.h"

namespace engine {

void UiMesh::clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

void UiMesh::useTexture(UiTexture* texture) {
  if (batches_.empty() || batches_.back().texture != texture)
    batches_.push_back({texture, static_cast<std::uint32_t>(indices_.size()), 0});
}

void UiMesh::addQuad(UiTexture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Vec4& colour) {
  useTexture(texture);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], colour});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  batches_.back().indexCount += 6;
}

void UiMesh::addFan(UiTexture* texture, const Vec2* points, const Vec2* uvs, int count, const Vec4& colour) {
  if (count < 3) return;
  useTexture(texture);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (int i = 0; i < count; ++i) vertices_.push_back({points[i], uvs[i], colour});
  for (int i = 1; i + 1 < count; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + static_cast<std::uint32_t>(i));
    indices_.push_back(base + static_cast<std::uint32_t>(i + 1));
  }
  batches_.back().indexCount += static_cast<std::uint32_t>(3 * (count - 2));
}

}  // namespace engine
