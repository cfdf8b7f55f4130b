/*
 * Lays out a few offset keys over the given duration, zero offset being the rest pose, and returns
 * the finished clip by value. The builders share no state.
 */
#include "platform/tween/StockClips.h"

#include <vector>

namespace engine {

AnimationClip StockClips::cameraShake(float amplitude, float duration, std::string target) {
  // Fixed, not random: a repeatable jolt that alternates sides and dies away.
  // The first two swings are the largest, at exactly `amplitude`.
  static constexpr Vec2 kPattern[] = {{0.8f, 0.6f},   {-0.6f, -0.8f}, {0.7f, -0.5f}, {-0.5f, 0.45f},
                                      {0.3f, -0.3f}, {-0.2f, 0.15f}, {0.1f, -0.05f}};
  // One step more than there are swings, for the return to rest: 7 swings make 8 steps, so at 0.4
  // s the keys lie 0.05 s apart, and with amplitude 0.25 the first swing peaks at (0.2, 0.15).
  constexpr int kSteps = static_cast<int>(std::size(kPattern)) + 1;
  std::vector<Keyframe> keys{{0.0f, Vec3(0.0f), Ease::SineInOut}};
  for (int i = 0; i < kSteps - 1; ++i) {
    const Vec2 p = kPattern[i] * amplitude;
    keys.push_back({duration * static_cast<float>(i + 1) / kSteps, Vec3(p, 0.0f), Ease::SineInOut});
  }
  keys.push_back({duration, Vec3(0.0f)});
  AnimationClip clip("CameraShake");
  clip.offsetTrack(AnimProperty::Position, std::move(keys), std::move(target));
  return clip;
}

AnimationClip StockClips::pageSlideIn(const Vec3& offscreen, float duration) {
  AnimationClip clip("PageSlideIn");
  clip.offsetTrack(AnimProperty::Position, {{0.0f, offscreen, Ease::CubicOut}, {duration, Vec3(0.0f)}});
  return clip;
}

AnimationClip StockClips::pageSlideOut(const Vec3& offscreen, float duration) {
  AnimationClip clip("PageSlideOut");
  clip.offsetTrack(AnimProperty::Position, {{0.0f, Vec3(0.0f), Ease::CubicIn}, {duration, offscreen}});
  return clip;
}

AnimationClip StockClips::bikeJumpHop(float height, float duration, float pitchDegrees, std::string target) {
  const float half = duration * 0.5f;
  AnimationClip clip("BikeJumpHop");
  // Slowing on the way up and speeding up on the way down gives the arc of a thrown body. The
  // target is copied here because the rotation track still needs it.
  clip.offsetTrack(AnimProperty::Position,
                   {{0.0f, Vec3(0.0f), Ease::QuadOut}, {half, Vec3(0, height, 0), Ease::QuadIn}, {duration, Vec3(0.0f)}},
                   target);
  // At 0.8 s the pitch peaks at 0.24 s, before the top of the hop at 0.4 s.
  clip.offsetTrack(AnimProperty::Rotation,
                   {{0.0f, Vec3(0.0f), Ease::SineOut},
                    {duration * 0.3f, Vec3(pitchDegrees, 0, 0), Ease::SineInOut},
                    {duration, Vec3(0.0f)}},
                   std::move(target));
  return clip;
}

}  // namespace engine
