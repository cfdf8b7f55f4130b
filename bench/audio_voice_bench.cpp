// Cost of the pitch resampler on the mixer thread: one 1024-frame stereo device buffer for a
// full set of voices (Audio::kChannels), each looping the engine clip at its own pitch.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"

namespace {

void BM_RenderAllVoices(benchmark::State& state) {
  std::vector<std::int16_t> samples(22050);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(9000.0 * std::sin(2.0 * 3.14159265 * 40.0 * i / 22050.0));
  auto clip = std::make_shared<const engine::AudioClip>("engine", std::move(samples), 22050);
  std::vector<engine::AudioVoice> voices(engine::Audio::kChannels);
  for (std::size_t v = 0; v < voices.size(); ++v) voices[v].start(clip, 1.0f + 0.1f * v, true, 44100);
  std::vector<std::int16_t> buffer(1024 * 2);
  for (auto _ : state) {
    for (auto& voice : voices) voice.render(buffer.data(), 1024, 2);
    benchmark::DoNotOptimize(buffer.data());
  }
  // Seconds of audio rendered per second of work, for all voices together.
  state.counters["realtime_x"] = benchmark::Counter(1024.0 / 44100.0 * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderAllVoices);

}  // namespace

BENCHMARK_MAIN();
