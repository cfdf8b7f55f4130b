/*
 * Maps 64-bit draws from the seeded generator onto integer, real and index ranges. An empty list,
 * or an integer range with at most one value, returns without a draw and leaves the sequence where
 * it was.
 */
#include "platform/core/Random.h"

namespace engine {

int Random::randInt(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened to 64 bits because the full int range holds 2^32 values, too many for an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  do {
    r = engine_();
  } while (r >= limit);
  return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

float Random::randReal(float lo, float hi) {
  const float u = static_cast<float>(engine_() >> 40) / 16777215.0f;  // 24 bits onto [0, 1]
  return lo + (hi - lo) * u;
}

std::size_t Random::index(std::size_t count) {
  if (count == 0) return 0;
  return static_cast<std::size_t>(randInt(0, static_cast<int>(count) - 1));
}

}  // namespace engine
