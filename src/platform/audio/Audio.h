#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioVoice.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

struct Mix_Chunk;

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

// The sound output of a run: opens the SDL_mixer device once, for the life of this subsystem,
// and closes it again. When no device opens (SDL_AUDIODRIVER=dummy still opens one; no sound
// card, or a headless run asking for silence, does not) the game runs on silently: one info
// line, and every source keeps its state exactly as it would with sound. Only one Audio at a
// time holds the device; another one meanwhile is silent.
// At each frame end it pushes the sounding sources' volumes (volume × master × distance
// fall-off) and pitches to the mixer and releases the channels of sources that finished.
// Audio runs in real time: the time scale does not slow or stop it (pause sources for that).
// Opening the device silences the ALSA library's own messages (it prints to stderr when there
// is no sound card); they go to the log as info lines instead.
class Audio : public Subsystem {
 public:
  enum class Output { Device, Silent };
  // Each source belongs to one group; the settings page sets a volume per group.
  enum class Group { Effects, Music };
  static constexpr int kChannels = 32;

  explicit Audio(Output output = Output::Device);
  ~Audio() override;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  bool deviceOpen() const { return open_; }
  // Mixer channels held by sounding sources (0 when silent).
  int voicesInUse() const;

  // Scales every source, 0..1 (the settings page mutes with 0); lasts for the run.
  float masterVolume() const { return masterVolume_; }
  void setMasterVolume(float volume);
  // A group's share, 0..1 (1 unless set), applied on top of the master volume.
  float groupVolume(Group group) const { return groupVolumes_[static_cast<std::size_t>(group)]; }
  void setGroupVolume(Group group, float volume);

  // The listener the distance fall-off is measured from: the most recently enabled one.
  AudioListener* listener() const { return listener_.get(); }

  // Linear fall-off: 1 up to `minDistance`, 0 from `maxDistance`, a straight line between.
  static float distanceGain(float distance, float minDistance, float maxDistance);

  void frameEnd(World& world) override;

  // --- used by AudioSource and AudioListener ---
  void listenerEnabled(AudioListener& listener);
  void listenerDisabled(AudioListener& listener);
  void watch(AudioSource& source);
  void unwatch(AudioSource& source);
  // A mixer channel now playing `clip`, or -1 when silent or every channel is busy.
  int startVoice(std::shared_ptr<const AudioClip> clip, float pitch, bool loop, float gain);
  void updateVoice(int channel, float pitch, bool loop, float gain);
  void pauseVoice(int channel, bool paused);
  void stopVoice(int channel);

 private:
  void open();
  void close();

  bool open_ = false;
  int outputRate_ = 0;
  int outputChannels_ = 0;
  float masterVolume_ = 1.0f;
  std::array<float, 2> groupVolumes_{1.0f, 1.0f};
  Ref<AudioListener> listener_;
  std::vector<AudioSource*> watched_;  // sources with a voice or a pending one-shot
  std::array<AudioVoice, kChannels> voices_;
  std::array<bool, kChannels> busy_{};
  std::vector<unsigned char> silence_;
  Mix_Chunk* silentChunk_ = nullptr;
};

}  // namespace engine
