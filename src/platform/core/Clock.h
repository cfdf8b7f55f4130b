#pragma once

namespace engine {

// The game clock. Game time advances by the frame's real duration times the time scale;
// physics runs in fixed steps that catch up with game time through an accumulator, so a
// time scale of 0 stops physics steps (and everything else measured in game time) while
// unscaled time keeps running for real-time waits and fades.
class Clock {
 public:
  static constexpr double kDefaultPhysicsStep = 0.02;
  // A long stall (a debugger, a slow disk) is not replayed as a burst of physics steps.
  static constexpr double kMaxFrameDelta = 1.0 / 3.0;

  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  // Game seconds of this frame; inside physics steps, the physics step.
  float deltaTime() const { return inPhysicsStep_ ? static_cast<float>(physicsStep_) : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float physicsStep() const { return static_cast<float>(physicsStep_); }
  void setPhysicsStep(double seconds);
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  long long frameCount() const { return frameCount_; }
  bool inPhysicsStep() const { return inPhysicsStep_; }

  // Advances to a new frame that lasted `realSeconds`; returns how many physics steps are due.
  int beginFrame(double realSeconds);
  void setInPhysicsStep(bool inside) { inPhysicsStep_ = inside; }

 private:
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double accumulator_ = 0.0;
  double physicsStep_ = kDefaultPhysicsStep;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float timeScale_ = 1.0f;
  long long frameCount_ = 0;
  bool inPhysicsStep_ = false;
};

}  // namespace engine
