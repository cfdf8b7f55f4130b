#include "platform/render/MeshSimplify.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Cube coordinates and the two buckets packed into one key: up to 2^21 cubes a side.
std::uint64_t cubeKey(const Vec3& p, const Vec3& origin, float cell) {
  const Vec3 c = glm::floor((p - origin) / cell);
  const auto part = [](float v) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(v) & 0x1fffff); };
  return part(c.x) | part(c.y) << 21 | part(c.z) << 42;
}

// Which way a corner faces, to within about 45 degrees: 3^3 buckets.
std::uint32_t facingBucket(const Vec3& n) {
  const Vec3 r = glm::round(glm::clamp(n, -1.0f, 1.0f)) + 1.0f;
  return static_cast<std::uint32_t>(r.x + 3.0f * r.y + 9.0f * r.z);
}

// Where on the texture, to a sixteenth of it.
std::uint64_t textureBucket(const Vec2& uv) {
  const Vec2 b = glm::floor(uv * 16.0f);
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(b.x) & 0xffffffff) << 32 |
         static_cast<std::uint64_t>(static_cast<std::int64_t>(b.y) & 0xffffffff);
}

struct GroupKey {
  std::uint32_t cube;
  std::uint32_t facing;
  std::uint64_t texture;
  bool operator==(const GroupKey&) const = default;
};

struct GroupKeyHash {
  std::size_t operator()(const GroupKey& k) const {
    std::uint64_t h = k.texture * 0x9e3779b97f4a7c15ull;
    h ^= (static_cast<std::uint64_t>(k.cube) << 5 | k.facing) + 0x632be59bd9b4e019ull + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h);
  }
};

}  // namespace

std::shared_ptr<Mesh> simplifyMesh(const Mesh& mesh, float cell) {
  const std::vector<Vertex>& in = mesh.vertices();
  const Vec3 origin = mesh.bounds().min;
  // Each corner's cube (numbered in order of first use) and its group within the cube.
  std::unordered_map<std::uint64_t, std::uint32_t> cubes;
  std::unordered_map<GroupKey, std::uint32_t, GroupKeyHash> groups;
  std::vector<std::uint32_t> cubeOf(in.size()), groupOf(in.size());
  std::vector<Vec3> cubeSum;
  std::vector<std::uint32_t> cubeCount, groupCube;
  std::vector<Vertex> out;
  std::vector<Vec3> normalSum;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const Vertex& v = in[i];
    const auto [cubeIt, newCube] = cubes.try_emplace(cubeKey(v.position, origin, cell),
                                                     static_cast<std::uint32_t>(cubeSum.size()));
    if (newCube) {
      cubeSum.emplace_back(0.0f);
      cubeCount.push_back(0);
    }
    const std::uint32_t cube = cubeIt->second;
    cubeSum[cube] += v.position;
    ++cubeCount[cube];
    cubeOf[i] = cube;
    const auto [groupIt, newGroup] =
        groups.try_emplace(GroupKey{cube, facingBucket(v.normal), textureBucket(v.uv)},
                           static_cast<std::uint32_t>(out.size()));
    if (newGroup) {
      out.push_back(v);  // the first corner's texture point stands for the group's
      normalSum.emplace_back(0.0f);
      groupCube.push_back(cube);
    }
    normalSum[groupIt->second] += v.normal;
    groupOf[i] = groupIt->second;
  }
  for (std::size_t g = 0; g < out.size(); ++g) {
    const std::uint32_t cube = groupCube[g];
    out[g].position = cubeSum[cube] / static_cast<float>(cubeCount[cube]);
    const float length = glm::length(normalSum[g]);
    if (length > 1e-6f) out[g].normal = normalSum[g] / length;
  }

  const std::vector<std::uint32_t>& indices = mesh.indices();
  std::vector<std::uint32_t> kept;
  kept.reserve(indices.size());
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (cubeOf[a] == cubeOf[b] || cubeOf[b] == cubeOf[c] || cubeOf[a] == cubeOf[c]) continue;
    const std::uint32_t ga = groupOf[a], gb = groupOf[b], gc = groupOf[c];
    // A sliver that the moves turned over would show its back: it goes too.
    const Vec3 before = glm::cross(in[b].position - in[a].position, in[c].position - in[a].position);
    const Vec3 after = glm::cross(out[gb].position - out[ga].position, out[gc].position - out[ga].position);
    if (glm::dot(before, after) <= 0.0f) continue;
    kept.insert(kept.end(), {ga, gb, gc});
  }
  // Corners of vanished triangles only: dropped, the rest renumbered in order.
  std::vector<std::uint32_t> renumber(out.size(), UINT32_MAX);
  std::vector<Vertex> used;
  for (std::uint32_t& i : kept) {
    if (renumber[i] == UINT32_MAX) {
      renumber[i] = static_cast<std::uint32_t>(used.size());
      used.push_back(out[i]);
    }
    i = renumber[i];
  }
  return std::make_shared<Mesh>(std::move(used), std::move(kept));
}

}  // namespace engine
