/*
 * Checks the shipped sound files against a table of expected lengths and loop flags, then the
 * loader's answers to bad input. The clips are loaded by name through the real data path, so these
 * tests need the sound files on disk. Broken input goes through the direct file loader instead,
 * which hands its reason back in a string.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/core/DataPath.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// The seconds are inclusive bounds on the clip's length; the loops flag selects the clips that get
// the wrap test.
struct ClipSpec {
  const char* name;
  double minSeconds, maxSeconds;
  bool loops;
};

// Every clip the repository ships (made by tools/make_sounds.cpp).
constexpr ClipSpec kClips[] = {
    {"engine_loop", 0.8, 1.5, true}, {"siren_loop", 0.8, 1.5, true},   {"booster", 0.5, 1.4, false},
    {"crash", 0.5, 1.4, false},      {"landing", 0.2, 1.0, false},     {"coin", 0.2, 1.0, false},
    {"horn", 0.3, 1.2, false},       {"menu_click", 0.03, 0.3, false}, {"menu_music", 8.0, 15.0, true},
    {"ride_music", 8.0, 15.0, true},
};

// Root mean square in sample units. The sum is kept in double because squares of 16-bit values
// would soon overflow an int. An empty clip gives 0/0, a NaN, which fails the loudness check.
double rms(const std::vector<std::int16_t>& s) {
  double sum = 0.0;
  for (std::int16_t v : s) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(SoundClips, EveryShippedClipLoadsAndIsAudible) {
  for (const ClipSpec& expected : kClips) {
    SCOPED_TRACE(expected.name);
    const auto clip = AudioClip::load(expected.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_GE(clip->length(), expected.minSeconds);
    EXPECT_LE(clip->length(), expected.maxSeconds);
    EXPECT_GT(rms(clip->samples()), 1500.0);  // well above silence
    // The peak is the largest magnitude of either sign. Comparing as int matters, since the
    // magnitude of -32768 doesn't fit in 16 bits.
    const auto peak = std::max_element(clip->samples().begin(), clip->samples().end(),
                                       [](int a, int b) { return std::abs(a) < std::abs(b); });
    EXPECT_LT(std::abs(*peak), 32000);  // headroom: never clipped
    // This compares pointers, so the second load must return the very same object, not an equal
    // copy.
    EXPECT_EQ(AudioClip::load(expected.name), clip);  // cached
    const auto bytes = std::filesystem::file_size(dataPath(std::string("sounds/") + expected.name + ".wav"));
    // The two-second mark separates the long music tracks from the short effects, which get the
    // tighter size limit.
    EXPECT_LE(bytes, expected.maxSeconds > 2.0 ? 400'000u : 60'000u);
  }
}

TEST(SoundClips, LoopsStartAndEndNearZeroSoTheyWrapWithoutAClick) {
  for (const ClipSpec& expected : kClips) {
    if (!expected.loops) continue;
    SCOPED_TRACE(expected.name);
    const auto clip = AudioClip::load(expected.name);
    ASSERT_NE(clip, nullptr);
    const auto& s = clip->samples();
    EXPECT_LT(std::abs(s.front()), 330);  // 1% of full scale
    EXPECT_LT(std::abs(s.back()), 330);
    // The jump across the loop point is no bigger than the clip's ordinary steps.
    int largestStep = 0;
    // Samples widen to int before the subtraction, so even a full-scale swing of 65535 can't
    // overflow.
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
  }
}

TEST(SoundClips, AMissingClipIsReportedOnce) {
  LogCapture log;
  EXPECT_EQ(AudioClip::load("no_such_clip"), nullptr);
  // The second request must fail again without adding another line to the log.
  EXPECT_EQ(AudioClip::load("no_such_clip"), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.containsError("no_such_clip"));
}

TEST(SoundClips, ANonSoundFileIsAnErrorNotACrash) {
  // The process id keeps test runs going on at the same time from sharing a file.
  const auto path = std::filesystem::temp_directory_path() / ("lanesplit-not-a-sound-" + std::to_string(getpid()) + ".ogg");
  { std::FILE* f = std::fopen(path.c_str(), "wb"); std::fputs("hello", f); std::fclose(f); }
  std::string error;
  EXPECT_EQ(AudioClip::loadFile(path, error), nullptr);
  EXPECT_FALSE(error.empty());
  auto wav = path;
  wav.replace_extension(".wav");
  std::filesystem::rename(path, wav);
  // Cleared so that text left by the first failure can't satisfy the second check.
  error.clear();
  EXPECT_EQ(AudioClip::loadFile(wav, error), nullptr);
  EXPECT_FALSE(error.empty());
  std::filesystem::remove(wav);
}

}  // namespace
}  // namespace engine
