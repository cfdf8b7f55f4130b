#pragma once

#include <array>
#include <string_view>

namespace engine {

// Easing curves: map the fraction of a tween's leg in [0, 1] to the fraction of the way from
// its start value to its end value. Every curve starts at exactly 0 and ends at exactly 1; back,
// elastic and spring overshoot in between. The first value is QuadIn, so a default-made Ease
// (an authored field left alone) is a quadratic ease-in.
enum class Ease {
  QuadIn, QuadOut, QuadInOut,
  CubicIn, CubicOut, CubicInOut,
  QuartIn, QuartOut, QuartInOut,
  SineIn, SineOut, SineInOut,
  ExpoIn, ExpoOut, ExpoInOut,
  CircIn, CircOut, CircInOut,
  BackIn, BackOut, BackInOut,
  ElasticIn, ElasticOut, ElasticInOut,
  BounceIn, BounceOut, BounceInOut,
  Linear,
  Spring,  // a fast start that overshoots about 18 % and settles with a damped wobble
};

inline constexpr int kEaseCount = static_cast<int>(Ease::Spring) + 1;

// The curve's value at `t`, clamped to [0, 1] first.
float applyEase(Ease ease, float t);
std::string_view easeName(Ease ease);
// Every curve, in declaration order, for tables and pickers.
const std::array<Ease, kEaseCount>& allEases();

}  // namespace engine
