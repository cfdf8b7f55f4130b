#include "platform/core/Clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Clock::setPhysicsStep(double seconds) { physicsStep_ = std::max(seconds, 1e-4); }

int Clock::beginFrame(double realSeconds) {
  realSeconds = std::max(realSeconds, 0.0);
  ++frameCount_;
  unscaledDeltaTime_ = static_cast<float>(realSeconds);
  unscaledTime_ += realSeconds;
  const double scaled = std::min(realSeconds, kMaxFrameDelta) * timeScale_;
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;
  accumulator_ += scaled;
  // The small slack keeps 50 steps of 0.02 s in exactly one second of frames.
  const int steps = static_cast<int>(std::floor((accumulator_ + 1e-9) / physicsStep_));
  accumulator_ = std::max(0.0, accumulator_ - steps * physicsStep_);
  return steps;
}

}  // namespace engine
