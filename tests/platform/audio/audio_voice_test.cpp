/*
 * Plays small synthetic clips through a voice and checks the frames it renders. Each test starts a
 * voice with a clip, pitch, loop flag and output rate, then pulls blocks of interleaved samples
 * from it. The count returned by render covers only frames that carried sound, while the rest of
 * the block is filled with zeros.
 */
#include "platform/audio/AudioVoice.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {
namespace {

// Values run from 1 to 30000 and are never 0, so a ramp sample can't be mistaken for silence.
std::shared_ptr<const AudioClip> ramp(std::size_t frames, int rate) {
  std::vector<std::int16_t> samples(frames);
  for (std::size_t i = 0; i < frames; ++i) samples[i] = static_cast<std::int16_t>(1 + i % 30000);
  return std::make_shared<const AudioClip>("ramp", std::move(samples), rate);
}

// Renders in mixer-sized blocks until the voice ends; returns the frames that carried sound.
int soundingFrames(AudioVoice& voice, int limit = 1'000'000) {
  std::vector<std::int16_t> block(512 * 2);
  // The limit ends the loop for a voice that never finishes, such as a looping one. It is tested
  // between blocks, so the total may pass it by up to 511.
  int total = 0;
  while (!voice.finished() && total < limit) total += voice.render(block.data(), 512, 2);
  return total;
}

TEST(AudioVoice, PitchAndRateSetTheRenderedLength) {
  struct Case {
    int clipRate, outputRate;
    float pitch;
    int expected;
  };
  // Expected length is frames * outputRate / clipRate / pitch: 10000 * 44100 / 22050 / 1.5 =
  // 13333.3, rounded up to 13334.
  const Case cases[] = {
      {22050, 22050, 1.0f, 10000}, {22050, 22050, 2.0f, 5000},  {22050, 22050, 0.5f, 20000},
      {22050, 44100, 1.0f, 20000}, {44100, 22050, 1.0f, 5000},  {22050, 44100, 1.5f, 13334},
      {22050, 48000, 3.0f, 7257},
  };
  for (const Case& c : cases) {
    AudioVoice voice;
    voice.start(ramp(10000, c.clipRate), c.pitch, false, c.outputRate);
    EXPECT_NEAR(soundingFrames(voice), c.expected, 1) << c.clipRate << "->" << c.outputRate << " x" << c.pitch;
  }
}

TEST(AudioVoice, InterpolatesBetweenSamplesIntoEveryChannel) {
  const std::vector<std::int16_t> samples = {0, 1000, 2000, 3000};
  AudioVoice voice;
  voice.start(std::make_shared<const AudioClip>("steps", samples, 22050), 0.5f, false, 22050);
  // Filled with -1 so that a frame render leaves unwritten would show up in the comparison.
  std::vector<std::int16_t> out(10 * 2, -1);
  EXPECT_EQ(voice.render(out.data(), 10, 2), 8);
  const std::vector<std::int16_t> expected = {0, 0, 500, 500, 1000, 1000, 1500, 1500, 2000, 2000, 2500, 2500,
                                              3000, 3000, 1500, 1500, 0, 0, 0, 0};  // fades to silence
  EXPECT_EQ(out, expected);
  EXPECT_TRUE(voice.finished());
}

TEST(AudioVoice, LoopsWrapSampleExactlyAndFollowPitchChanges) {
  AudioVoice voice;
  voice.start(ramp(1000, 22050), 1.0f, true, 22050);
  std::vector<std::int16_t> out(2500);
  EXPECT_EQ(voice.render(out.data(), 2500, 1), 2500);
  EXPECT_FALSE(voice.finished());
  EXPECT_EQ(out[999], 1000);
  EXPECT_EQ(out[1000], 1);  // straight back to the first sample
  EXPECT_EQ(out[2000], 1);

  voice.setPitch(2.0f);  // now at sample 500: the rest of the pass takes 250 frames
  voice.setLoop(false);
  EXPECT_EQ(soundingFrames(voice), 250);
}

TEST(AudioVoice, AnIdleVoiceRendersSilence) {
  AudioVoice voice;
  std::vector<std::int16_t> out(64, 7);
  EXPECT_EQ(voice.render(out.data(), 32, 2), 0);
  EXPECT_EQ(out, std::vector<std::int16_t>(64, 0));
}

}  // namespace
}  // namespace engine
