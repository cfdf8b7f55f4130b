#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Component.h"

namespace engine {

class Audio;
class AudioClip;

// Plays a clip from its object, optionally fading with distance from the listener.
// State is kept here, in real (unscaled) time, whether or not a device is open: a clip of
// length L at pitch p plays for L / p seconds of frames, so isPlaying reads the same under the
// dummy driver, with no sound card, or with no Audio subsystem at all. The mixer only follows.
// Only an enabled source on an active object plays; disabling or destroying it stops it.
class AudioSource : public Component {
 public:
  static constexpr float kDefaultMinDistance = 10.0f;
  static constexpr float kDefaultMaxDistance = 15.0f;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Setting a different clip stops the current one.
  void setClip(std::shared_ptr<const AudioClip> clip);
  // Loads by name through AudioClip::load; false when it cannot (the clip is then cleared).
  bool setClip(std::string_view name);

  float volume() const { return volume_; }
  void setVolume(float volume);  // clamped to 0..1
  // Effects unless told it is music; the group's volume scales it.
  Audio::Group group() const { return group_; }
  void setGroup(Audio::Group group) { group_ = group; }
  // Playback-rate factor (2 = twice as fast and an octave up), at least 0; changes apply to
  // the sounding clip at once, without restarting it.
  float pitch() const { return pitch_; }
  void setPitch(float pitch);
  bool loop() const { return loop_; }
  // Turning looping off lets the current pass finish.
  void setLoop(bool loop);

  // With spatial on, the volume falls off linearly from minDistance (full) to maxDistance
  // (silent) between this object and the listener; off (the default), distance is ignored.
  bool spatial() const { return spatial_; }
  void setSpatial(bool spatial) { spatial_ = spatial; }
  float minDistance() const { return minDistance_; }
  float maxDistance() const { return maxDistance_; }
  void setDistances(float minDistance, float maxDistance);
  // Kept for the game's settings; no Doppler shift is rendered (the game uses none).
  float dopplerLevel() const { return dopplerLevel_; }
  void setDopplerLevel(float level) { dopplerLevel_ = level; }

  // Plays the clip from its start, restarting it if it was playing or paused.
  void play();
  // Stops the clip and every one-shot.
  void stop();
  // Holds the clip and the one-shots where they are; unpause carries on from there.
  void pause();
  void unpause();
  // The clip or a one-shot is sounding; false while paused.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the clip (within the current pass when looping).
  double time() const;

  // Plays `clip` once over whatever this source plays, at volume × volumeScale; stop and pause
  // act on it too.
  void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

  // What the mixer is given: volume × master volume × group volume × distance fall-off.
  float effectiveVolume() const;

  std::string_view typeName() const override { return "AudioSource"; }

 protected:
  void onDisable() override { stop(); }
  void onDestroy() override { stop(); }

 private:
  friend class Audio;
  enum class State { Stopped, Playing, Paused };
  struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    double endsAt;  // unscaled time; while paused, the seconds left
    float scale;
    float pitch;  // fixed when it starts
    int channel;
  };

  bool canPlay() const;
  double now() const;
  double position() const;  // clip seconds played, counting every pass
  bool clipSounding() const;
  void settle();  // folds elapsed time into position_ and notices the end of the clip
  Audio* audio() const;
  void releaseVoices(Audio* audio);
  void updateWatch(Audio& audio);
  // Called by Audio at frame end: follows the state with the mixer's channels.
  void sync(Audio& audio);

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  Audio::Group group_ = Audio::Group::Effects;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool spatial_ = false;
  float minDistance_ = kDefaultMinDistance;
  float maxDistance_ = kDefaultMaxDistance;
  float dopplerLevel_ = 0.0f;

  State state_ = State::Stopped;
  double position_ = 0.0;
  double since_ = 0.0;
  int channel_ = -1;
  std::vector<OneShot> oneShots_;
  bool paused_ = false;  // pause() ran and unpause() has not: the clip and one-shots are held
  bool watched_ = false;
};

}  // namespace engine
