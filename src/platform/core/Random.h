#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

// The one random generator of a world, seedable so runs and tests repeat exactly. The
// mapping from raw bits to ranges is our own, so a seed gives the same draws everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
  void setSeed(std::uint64_t seed) { engine_.seed(seed); }

  // Uniform integer in [lo, hi], both ends included; lo when hi < lo.
  int randInt(int lo, int hi);
  // Uniform real in [lo, hi], both ends included.
  float randReal(float lo, float hi);
  // Uniform index into a list of `count` entries (0 when empty).
  std::size_t index(std::size_t count);
  template <class T>
  const T& pick(const std::vector<T>& list) {
    return list[index(list.size())];
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
