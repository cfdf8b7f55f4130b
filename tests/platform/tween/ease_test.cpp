/*
 * Pins the easing curves to known numbers: their ends, one or two inner points each, the overshoot
 * of the spring, and the default value and names of the enum. Tests call applyEase with a curve
 * and a fraction of time and share no state. The table of inner points tells curves apart that the
 * end checks alone cannot.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease e : allEases()) {
    SCOPED_TRACE(std::string(easeName(e)));
    // The ends are compared exactly, not nearly. An exponential ease-in written as 2^(10(t - 1))
    // gives about 0.001 at t = 0, so such a curve needs its ends handled apart.
    EXPECT_EQ(applyEase(e, 0.0f), 0.0f);
    EXPECT_EQ(applyEase(e, 1.0f), 1.0f);
    // Out of range fractions are clamped rather than extrapolated.
    EXPECT_EQ(applyEase(e, -0.5f), 0.0f);
    EXPECT_EQ(applyEase(e, 1.5f), 1.0f);
  }
}

struct Midpoint {
  Ease ease;
  // Not always one half: QuadInOut is taken at 0.25, since at 0.5 the symmetric curves all give
  // 0.5.
  float t;
  float expected;
};

class EaseMidpointTest : public testing::TestWithParam<Midpoint> {};

TEST_P(EaseMidpointTest, MatchesTheKnownValue) {
  const Midpoint& m = GetParam();
  // The cases have no name generator and are merely numbered, so the message says which curve and
  // fraction failed.
  EXPECT_NEAR(applyEase(m.ease, m.t), m.expected, 1e-5f) << easeName(m.ease) << " at " << m.t;
}

// In and Out curves mirror each other, Out(t) = 1 - In(1 - t), so at 0.5 each pair adds up to 1:
// BackIn gives -0.0876975 and BackOut 1.0876975. Values below 0 or above 1 are intended for Back,
// Elastic and Spring.
INSTANTIATE_TEST_SUITE_P(
    KnownValues, EaseMidpointTest,
    testing::Values(Midpoint{Ease::Linear, 0.3f, 0.3f}, Midpoint{Ease::QuadIn, 0.5f, 0.25f},
                    Midpoint{Ease::QuadOut, 0.5f, 0.75f}, Midpoint{Ease::QuadInOut, 0.25f, 0.125f},
                    Midpoint{Ease::CubicIn, 0.5f, 0.125f}, Midpoint{Ease::CubicOut, 0.5f, 0.875f},
                    Midpoint{Ease::QuartIn, 0.5f, 0.0625f}, Midpoint{Ease::QuartOut, 0.5f, 0.9375f},
                    Midpoint{Ease::SineIn, 0.5f, 0.29289322f}, Midpoint{Ease::SineOut, 0.5f, 0.70710678f},
                    Midpoint{Ease::ExpoIn, 0.5f, 0.03125f}, Midpoint{Ease::ExpoOut, 0.5f, 0.96875f},
                    Midpoint{Ease::CircIn, 0.5f, 0.13397460f}, Midpoint{Ease::CircOut, 0.5f, 0.86602540f},
                    Midpoint{Ease::BackIn, 0.5f, -0.08769750f}, Midpoint{Ease::BackOut, 0.5f, 1.08769750f},
                    Midpoint{Ease::ElasticIn, 0.5f, -0.015625f}, Midpoint{Ease::ElasticOut, 0.5f, 1.015625f},
                    Midpoint{Ease::BounceIn, 0.5f, 0.234375f}, Midpoint{Ease::BounceOut, 0.5f, 0.765625f},
                    Midpoint{Ease::Spring, 0.5f, 1.0f}, Midpoint{Ease::Spring, 1.0f / 3.0f, 1.17573143f},
                    // Every symmetric in-out curve is halfway at half time.
                    Midpoint{Ease::CubicInOut, 0.5f, 0.5f}, Midpoint{Ease::QuartInOut, 0.5f, 0.5f},
                    Midpoint{Ease::SineInOut, 0.5f, 0.5f}, Midpoint{Ease::ExpoInOut, 0.5f, 0.5f},
                    Midpoint{Ease::CircInOut, 0.5f, 0.5f}, Midpoint{Ease::BackInOut, 0.5f, 0.5f},
                    Midpoint{Ease::ElasticInOut, 0.5f, 0.5f}, Midpoint{Ease::BounceInOut, 0.5f, 0.5f}));

TEST(EaseTest, SpringOvershootsThenSettles) {
  float peak = 0.0f;
  // 101 samples come close enough to the top, which lies near the table's 1.1757 at one third.
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, applyEase(Ease::Spring, i / 100.0f));
  EXPECT_GT(peak, 1.1f);
  EXPECT_LT(peak, 1.25f);
  EXPECT_NEAR(applyEase(Ease::Spring, 0.95f), 1.0f, 0.01f);
}

TEST(EaseTest, AnUnsetEaseIsAQuadraticEaseIn) {
  // Authored ease fields default to the first curve, which the menu pulse relies on.
  EXPECT_EQ(Ease{}, Ease::QuadIn);
  EXPECT_EQ(easeName(Ease::BounceInOut), "BounceInOut");
  EXPECT_EQ(easeName(Ease::Spring), "Spring");
}

}  // namespace
}  // namespace engine
