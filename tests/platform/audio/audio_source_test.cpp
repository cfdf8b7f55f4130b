#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

// A quiet sine of `seconds`, made in memory.
std::shared_ptr<const AudioClip> tone(double seconds, int rate = 22050) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(2.0 * 3.14159265 * 440.0 * i / rate));
  return std::make_shared<const AudioClip>("tone", std::move(samples), rate);
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A world with the mixer open on SDL's dummy driver (a real mixer thread, no sound card) and
// one source holding a half-second clip. Frames are 1/50 s so times come out exact.
class AudioSourceTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.02;

  AudioSourceTest() : driver_("SDL_AUDIODRIVER", "dummy"), audio_(world_.addSubsystem<Audio>()) {
    GameObject& object = world_.createObject("speaker");
    source_ = &object.addComponent<AudioSource>();
    source_->setClip(tone(0.5));
  }
  void seconds(double s) { world_.frames(static_cast<int>(s / kFrame + 0.5), kFrame); }

  ScopedEnv driver_;
  testing_support::TestWorld world_;
  Audio& audio_;
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, TheDummyDeviceOpens) { EXPECT_TRUE(audio_.deviceOpen()); }

TEST_F(AudioSourceTest, PlaysForTheClipsLengthThenStopsAndFreesItsChannel) {
  EXPECT_FALSE(source_->isPlaying());
  source_->play();
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_EQ(audio_.voicesInUse(), 1);
  seconds(0.48);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_NEAR(source_->time(), 0.48, 1e-6);
  seconds(0.02);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(audio_.voicesInUse(), 0);
}

TEST_F(AudioSourceTest, LoopingKeepsPlayingAndWrapsItsTime) {
  source_->setLoop(true);
  source_->play();
  seconds(1.3);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_NEAR(source_->time(), 0.3, 1e-6);
  source_->setLoop(false);  // the current pass still finishes
  seconds(0.18);
  EXPECT_TRUE(source_->isPlaying());
  seconds(0.02);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, StopPauseUnpauseAndReplay) {
  source_->play();
  seconds(0.2);
  source_->pause();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(source_->isPaused());
  seconds(1.0);  // time held while paused
  EXPECT_NEAR(source_->time(), 0.2, 1e-6);
  EXPECT_EQ(audio_.voicesInUse(), 1);  // the channel waits, paused
  source_->unpause();
  EXPECT_TRUE(source_->isPlaying());
  seconds(0.28);
  EXPECT_TRUE(source_->isPlaying());
  seconds(0.02);
  EXPECT_FALSE(source_->isPlaying());

  source_->play();
  seconds(0.3);
  source_->play();  // restarts from the beginning
  EXPECT_NEAR(source_->time(), 0.0, 1e-9);
  seconds(0.4);
  EXPECT_TRUE(source_->isPlaying());
  source_->stop();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(audio_.voicesInUse(), 0);
  source_->unpause();  // nothing to carry on with
  EXPECT_FALSE(source_->isPlaying());

  source_->play();
  seconds(0.1);
  source_->pause();
  seconds(0.1);
  source_->pause();  // a second pause holds the same place
  seconds(0.1);
  source_->unpause();
  EXPECT_NEAR(source_->time(), 0.1, 1e-6);
  source_->pause();
  source_->play();  // play while paused starts afresh
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_FALSE(source_->isPaused());
}

TEST_F(AudioSourceTest, PitchChangesTheRateAtOnce) {
  source_->setPitch(2.0f);
  source_->play();
  seconds(0.24);
  EXPECT_TRUE(source_->isPlaying());
  seconds(0.02);
  EXPECT_FALSE(source_->isPlaying());

  source_->setPitch(1.0f);
  source_->play();
  seconds(0.24);
  source_->setPitch(0.5f);  // the remaining 0.26 s of clip now take 0.52 s
  seconds(0.5);
  EXPECT_TRUE(source_->isPlaying());
  seconds(0.02);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopWithTheSource) {
  source_->playOneShot(tone(0.1), 0.5f);
  source_->playOneShot(tone(0.3));
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_EQ(audio_.voicesInUse(), 2);
  seconds(0.1);
  EXPECT_EQ(audio_.voicesInUse(), 1);
  seconds(0.2);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(audio_.voicesInUse(), 0);

  source_->play();
  source_->playOneShot(tone(1.0));
  source_->stop();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(audio_.voicesInUse(), 0);
}

TEST_F(AudioSourceTest, OnlyAnActiveSourcePlaysAndDisablingStopsIt) {
  source_->gameObject().setActive(false);
  source_->play();
  EXPECT_FALSE(source_->isPlaying());
  source_->gameObject().setActive(true);
  source_->setLoop(true);
  source_->play();
  source_->gameObject().setActive(false);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(audio_.voicesInUse(), 0);
  source_->gameObject().setActive(true);
  source_->play();
  world_.destroy(source_->gameObject());
  EXPECT_EQ(audio_.voicesInUse(), 0);
}

// Plays the object's source from its own onEnable, which may run before the source's.
class PlaysOnEnable : public Component {
 protected:
  void onEnable() override {
    if (auto* source = gameObject().getComponent<AudioSource>()) source->play();
  }
};

TEST_F(AudioSourceTest, ANeighbourEnabledFirstCanPlayIt) {
  GameObject& car = world_.createObject("car");
  car.setActive(false);
  car.addComponent<PlaysOnEnable>();
  auto& engine = car.addComponent<AudioSource>();
  engine.setClip(tone(0.5));
  car.setActive(true);
  EXPECT_TRUE(engine.isPlaying());
}

TEST_F(AudioSourceTest, ADifferentClipStopsTheOldOne) {
  source_->play();
  source_->setClip(source_->clip());  // the same clip: no change
  EXPECT_TRUE(source_->isPlaying());
  source_->setClip(tone(0.5));
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, MasterVolumeScalesEverySource) {
  source_->setVolume(0.8f);
  EXPECT_FLOAT_EQ(source_->effectiveVolume(), 0.8f);
  audio_.setMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(source_->effectiveVolume(), 0.4f);
  audio_.setMasterVolume(0.0f);
  EXPECT_FLOAT_EQ(source_->effectiveVolume(), 0.0f);
  source_->play();  // muted, but it still plays and keeps time
  seconds(0.2);
  EXPECT_TRUE(source_->isPlaying());
  audio_.setMasterVolume(3.0f);
  EXPECT_FLOAT_EQ(audio_.masterVolume(), 1.0f);
  source_->setVolume(1.5f);
  EXPECT_FLOAT_EQ(source_->volume(), 1.0f);
}

TEST_F(AudioSourceTest, SpatialSourcesFadeWithDistanceFromTheListener) {
  GameObject& camera = world_.createObject("camera");
  camera.transform().setPosition({3.0f, 1.0f, 0.0f});
  camera.addComponent<AudioListener>();
  source_->setVolume(0.75f);
  source_->transform().setPosition({3.0f, 1.0f, 12.5f});
  EXPECT_FLOAT_EQ(source_->effectiveVolume(), 0.75f);  // not spatial: distance ignored
  source_->setSpatial(true);
  EXPECT_NEAR(source_->effectiveVolume(), 0.375f, 1e-6);
  source_->transform().setPosition({3.0f, 1.0f, -20.0f});
  EXPECT_FLOAT_EQ(source_->effectiveVolume(), 0.0f);
  camera.setActive(false);  // no listener: nothing to fade from
  EXPECT_FLOAT_EQ(source_->effectiveVolume(), 0.75f);
}

TEST(AudioFallOff, LinearFromMinToMaxDistance) {
  const std::pair<float, float> table[] = {{0.0f, 1.0f}, {5.0f, 1.0f},  {10.0f, 1.0f}, {11.0f, 0.8f},
                                           {12.5f, 0.5f}, {15.0f, 0.0f}, {20.0f, 0.0f}};
  for (const auto& [distance, gain] : table)
    EXPECT_NEAR(Audio::distanceGain(distance, AudioSource::kDefaultMinDistance, AudioSource::kDefaultMaxDistance),
                gain, 1e-6)
        << distance;
}

TEST(AudioWithoutDevice, RunsSilentlyWithOneLogLineAndTheSameState) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  LogCapture log;
  testing_support::TestWorld world;
  Audio& audio = world.addSubsystem<Audio>();
  EXPECT_FALSE(audio.deviceOpen());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, Log::Level::Info);
  EXPECT_TRUE(log.contains("playing silently"));

  auto& source = world.createObject("speaker").addComponent<AudioSource>();
  source.setClip(tone(0.5));
  source.play();
  source.playOneShot(tone(0.1));
  world.frames(24, 0.02);
  EXPECT_TRUE(source.isPlaying());
  world.frames(1, 0.02);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.voicesInUse(), 0);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AudioSourceTest, ASecondWorldWhileTheMixerIsOpenRunsSilently) {
  LogCapture log;
  testing_support::TestWorld other;
  EXPECT_FALSE(other.addSubsystem<Audio>().deviceOpen());
  EXPECT_TRUE(log.contains("in use"));
  source_->play();
  EXPECT_EQ(audio_.voicesInUse(), 1);  // the first world's mixer is untouched
}

TEST(AudioWithoutDevice, SourcesKeepTimeWithNoAudioSubsystem) {
  testing_support::TestWorld world;
  auto& source = world.createObject("speaker").addComponent<AudioSource>();
  source.setClip(tone(0.5));
  source.play();
  world.frames(24, 0.02);
  EXPECT_TRUE(source.isPlaying());
  world.frames(1, 0.02);
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioWithoutDevice, SilentOutputOpensNothingAndSaysNothing) {
  LogCapture log;
  testing_support::TestWorld world;
  Audio& audio = world.addSubsystem<Audio>(Audio::Output::Silent);
  EXPECT_FALSE(audio.deviceOpen());
  EXPECT_TRUE(log.lines().empty());
}

// SDL's "disk" driver writes the mixed output to a file: proof that the resampling effect
// really feeds the channel and that the channel volume applies after it.
TEST(AudioOutput, TheMixedStreamCarriesTheClipAtItsVolume) {
  const auto file = std::filesystem::temp_directory_path() / ("lanesplit-mix-" + std::to_string(getpid()) + ".raw");
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv path("SDL_DISKAUDIOFILE", file.c_str());
  ScopedEnv delay("SDL_DISKAUDIODELAY", "1");  // ms per buffer: much faster than real time
  std::vector<std::int16_t> mixed;
  {
    testing_support::TestWorld world;
    Audio& audio = world.addSubsystem<Audio>();
    ASSERT_TRUE(audio.deviceOpen());
    auto& source = world.createObject("speaker").addComponent<AudioSource>();
    source.setClip(tone(0.5));
    source.setLoop(true);
    source.setPitch(1.5f);
    source.setVolume(0.5f);
    source.play();
    world.frames(1);
    // Waits for a second of output; the bound only guards against a stalled driver.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::error_code ec;
    while (std::filesystem::file_size(file, ec) < 44100u * 4u && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::ifstream in(file, std::ios::binary);
  mixed.resize(std::filesystem::file_size(file) / 2);
  in.read(reinterpret_cast<char*>(mixed.data()), static_cast<std::streamsize>(mixed.size() * 2));
  std::filesystem::remove(file);
  ASSERT_GE(mixed.size(), 44100u * 2u);

  int peak = 0;
  for (std::int16_t v : mixed) peak = std::max(peak, std::abs(static_cast<int>(v)));
  EXPECT_NEAR(peak, 4000, 200);  // the tone's 8000 at volume 0.5
  // Pitch 1.5 turns 440 Hz into 660 Hz: the typical distance between upward zero crossings of the
  // left channel is 44100 / 660 frames. The median ignores any gap a busy machine leaves in the stream.
  std::vector<std::size_t> periods;
  std::size_t last = 0;
  for (std::size_t i = 0; i + 2 < mixed.size(); i += 2) {
    if (mixed[i] < 0 && mixed[i + 2] >= 0) {
      if (last != 0) periods.push_back((i + 2 - last) / 2);
      last = i + 2;
    }
  }
  ASSERT_GE(periods.size(), 300u);
  std::nth_element(periods.begin(), periods.begin() + static_cast<std::ptrdiff_t>(periods.size() / 2), periods.end());
  EXPECT_NEAR(static_cast<double>(periods[periods.size() / 2]), 44100.0 / 660.0, 1.0);
}

}  // namespace
}  // namespace engine
