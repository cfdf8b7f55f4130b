/*
 * Checks the two written date forms, their strict parsers, the text for time spans and the
 * shiftable clock. Dates start from fixed Unix seconds, so the expected texts don't depend on the
 * day or the machine's time zone. Only the clock test reads the real time.
 */
#include <gtest/gtest.h>

#include "platform/core/WallClock.h"

namespace {

using engine::WallClock;
namespace DateText = engine::DateText;

// 2026-12-25 05:44:43 UTC, a Friday.
const WallClock::TimePoint kChristmas = WallClock::fromUnix(1798177483);

TEST(DateTextTest, WritesTheFullUniversalFormWithEnglishNames) {
  EXPECT_EQ(DateText::universalFull(kChristmas), "Friday, 25 December 2026 05:44:43");
  EXPECT_EQ(DateText::universalFull(WallClock::fromUnix(0)), "Thursday, 01 January 1970 00:00:00");
  EXPECT_EQ(DateText::roundTrip(kChristmas), "2026-12-25T05:44:43Z");
}

TEST(DateTextTest, BothFormsReadBackWhatTheyWrite) {
  // The last value is 31 December 2099 23:59:59, which is beyond a signed 32-bit count of seconds.
  for (long long t : {0LL, 951782400LL /* 29 Feb 2000 */, 1798177483LL, 4102444799LL}) {
    const auto point = WallClock::fromUnix(t);
    EXPECT_EQ(DateText::parseUniversalFull(DateText::universalFull(point)), point) << t;
    EXPECT_EQ(DateText::parseRoundTrip(DateText::roundTrip(point)), point) << t;
  }
}

class BadUniversalDate : public ::testing::TestWithParam<const char*> {};

TEST_P(BadUniversalDate, IsRefused) { EXPECT_FALSE(DateText::parseUniversalFull(GetParam()).has_value()); }

// A text of the right shape can still be refused: the weekday must match the date, and hour 24 or
// minute 60 is out of range.
INSTANTIATE_TEST_SUITE_P(Texts, BadUniversalDate,
                         ::testing::Values("", "Friday, 25 December 2026", "Friday, 25 December 2026 05:44:43 ",
                                           "Saturday, 25 December 2026 05:44:43",  // the 25th is a Friday
                                           "Freitag, 25 Dezember 2026 05:44:43",   // a localised form
                                           "Friday, 25 Dec 2026 05:44:43", "Friday, 5 December 2026 05:44:43",
                                           "Thursday, 31 April 2026 05:44:43", "Friday, 25 December 2026 24:00:00",
                                           "Friday, 25 December 2026 05:60:43", "12/25/2026 05:44:43",
                                           "2026-12-25T05:44:43Z"));

class BadRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(BadRoundTrip, IsRefused) { EXPECT_FALSE(DateText::parseRoundTrip(GetParam()).has_value()); }

// The final Z is required, so a text without a zone or with an offset is refused, as are
// impossible dates such as 30 February.
INSTANTIATE_TEST_SUITE_P(Texts, BadRoundTrip,
                         ::testing::Values("", "garbage", "12/25/2026 05:44:43", "2026-12-25 05:44:43",
                                           "2026-12-25T05:44:43", "2026-02-30T00:00:00Z", "2026-13-01T00:00:00Z",
                                           "2026-12-25T05:44:43+01:00", "Friday, 25 December 2026 05:44:43"));

TEST(WallClockTest, AShiftMovesNowAhead) {
  const auto before = WallClock::now();
  WallClock::setShift(std::chrono::hours(49));
  const auto shifted = WallClock::now();
  // The shift applies to the whole process, so it is cleared before the checks and doesn't reach
  // later tests.
  WallClock::setShift(std::chrono::seconds(0));
  EXPECT_GE(shifted - before, std::chrono::hours(49));
  // The extra minute allows for time passing between the two readings.
  EXPECT_LT(shifted - before, std::chrono::hours(49) + std::chrono::minutes(1));
}

TEST(DateTextTest, SpansReadAsDaysAndTime) {
  // 94 hours are 3 days and 22 hours, and 61 seconds are 1 minute and 1 second.
  EXPECT_EQ(DateText::span(std::chrono::seconds(94 * 3600 + 61)), "3.22:01:01");
  // The sign goes in front of the whole text, and the day part is left out when it is zero.
  EXPECT_EQ(DateText::span(std::chrono::seconds(-1800)), "-00:30:00");
}

}  // namespace
