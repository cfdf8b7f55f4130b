#include "platform/tween/Ease.h"

#include <cmath>
#include <tweeny/easing.h>

namespace engine {

namespace {

// Penner's curves as tweeny spells them, on the unit range.
template <class Curve>
float unit(const Curve& curve, float t) {
  return curve.run(t, 0.0f, 1.0f);
}

// Our own spring: the gap to the end decays while it swings through one and a half cycles.
// The (1 - t) factor makes it land on exactly 1 at the end rather than merely close to it.
float spring(float t) {
  constexpr float kDamping = 4.0f;
  constexpr float kSwing = 3.0f * 3.14159265358979f;
  return 1.0f - (1.0f - t) * std::exp(-kDamping * t) * std::cos(kSwing * t);
}

float curve(Ease ease, float t) {
  using E = tweeny::easing;
  switch (ease) {
    case Ease::QuadIn: return unit(E::quadraticIn, t);
    case Ease::QuadOut: return unit(E::quadraticOut, t);
    case Ease::QuadInOut: return unit(E::quadraticInOut, t);
    case Ease::CubicIn: return unit(E::cubicIn, t);
    case Ease::CubicOut: return unit(E::cubicOut, t);
    case Ease::CubicInOut: return unit(E::cubicInOut, t);
    case Ease::QuartIn: return unit(E::quarticIn, t);
    case Ease::QuartOut: return unit(E::quarticOut, t);
    case Ease::QuartInOut: return unit(E::quarticInOut, t);
    case Ease::SineIn: return unit(E::sinusoidalIn, t);
    case Ease::SineOut: return unit(E::sinusoidalOut, t);
    case Ease::SineInOut: return unit(E::sinusoidalInOut, t);
    case Ease::ExpoIn: return unit(E::exponentialIn, t);
    case Ease::ExpoOut: return unit(E::exponentialOut, t);
    case Ease::ExpoInOut: return unit(E::exponentialInOut, t);
    case Ease::CircIn: return unit(E::circularIn, t);
    case Ease::CircOut: return unit(E::circularOut, t);
    case Ease::CircInOut: return unit(E::circularInOut, t);
    case Ease::BackIn: return unit(E::backIn, t);
    case Ease::BackOut: return unit(E::backOut, t);
    case Ease::BackInOut: return unit(E::backInOut, t);
    case Ease::ElasticIn: return unit(E::elasticIn, t);
    case Ease::ElasticOut: return unit(E::elasticOut, t);
    case Ease::ElasticInOut: return unit(E::elasticInOut, t);
    case Ease::BounceIn: return unit(E::bounceIn, t);
    case Ease::BounceOut: return unit(E::bounceOut, t);
    case Ease::BounceInOut: return unit(E::bounceInOut, t);
    case Ease::Linear: return t;
    case Ease::Spring: return spring(t);
  }
  return t;
}

}  // namespace

float applyEase(Ease ease, float t) {
  // The exponential curves never quite reach their ends (2^-10 short); pin both for every curve
  // so a finished tween lands exactly where it was sent.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return curve(ease, t);
}

std::string_view easeName(Ease ease) {
  static constexpr std::array<std::string_view, kEaseCount> kNames{
      "QuadIn",    "QuadOut",    "QuadInOut",    "CubicIn",   "CubicOut",   "CubicInOut",
      "QuartIn",   "QuartOut",   "QuartInOut",   "SineIn",    "SineOut",    "SineInOut",
      "ExpoIn",    "ExpoOut",    "ExpoInOut",    "CircIn",    "CircOut",    "CircInOut",
      "BackIn",    "BackOut",    "BackInOut",    "ElasticIn", "ElasticOut", "ElasticInOut",
      "BounceIn",  "BounceOut",  "BounceInOut",  "Linear",    "Spring"};
  const int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[static_cast<std::size_t>(i)] : std::string_view("?");
}

const std::array<Ease, kEaseCount>& allEases() {
  static const std::array<Ease, kEaseCount> all = [] {
    std::array<Ease, kEaseCount> a{};
    for (int i = 0; i < kEaseCount; ++i) a[static_cast<std::size_t>(i)] = static_cast<Ease>(i);
    return a;
  }();
  return all;
}

}  // namespace engine
