#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

constexpr int kRequestedRate = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kSilentFrames = 2048;

bool gMixerTaken = false;  // an Audio holds the mixer open

// Output channels of the open device; written before any voice plays, read by the mixer thread.
int gOutputChannels = 2;

// The channel plays a silent looping chunk; this effect replaces its samples with the voice's
// resampled clip (effects run before the channel volume is applied, so Mix_Volume still works).
void renderVoice(int /*channel*/, void* stream, int bytes, void* voice) {
  static_cast<AudioVoice*>(voice)->render(static_cast<std::int16_t*>(stream), bytes / (2 * gOutputChannels),
                                          gOutputChannels);
}

// ALSA's error handler: the library's messages become log lines instead of terminal noise.
void alsaToLog(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/, const char* fmt,
               ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  Log::info(std::string("audio: ALSA: ") + text);
}

// SDL loads ALSA itself at run time; the same library, opened here first, takes our handler.
void quietAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;  // no ALSA here: nothing to quieten
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&alsaToLog);
}

int mixerVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

Audio::Audio(Output output) {
  if (output == Output::Device) open();
}

Audio::~Audio() { close(); }

void Audio::open() {
  // SDL_mixer is one device per process; a second open would share (and fight over) its channels.
  if (gMixerTaken) {
    Log::info("audio: the mixer is in use by another world, playing silently");
    return;
  }
  quietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::info(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
    return;
  }
  if (Mix_OpenAudio(kRequestedRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    Log::info(std::string("audio: no sound device (") + Mix_GetError() + "), playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Uint16 format = 0;
  Mix_QuerySpec(&outputRate_, &format, &outputChannels_);
  if (format != AUDIO_S16SYS || outputChannels_ <= 0) {
    Log::info("audio: the sound device offers no 16-bit output, playing silently");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  gOutputChannels = outputChannels_;
  Mix_AllocateChannels(kChannels);
  silence_.assign(static_cast<std::size_t>(kSilentFrames) * outputChannels_ * 2, 0);
  silentChunk_ = Mix_QuickLoad_RAW(silence_.data(), static_cast<Uint32>(silence_.size()));
  open_ = silentChunk_ != nullptr;
  gMixerTaken = open_;
  if (!open_) {
    Log::info(std::string("audio: cannot prepare the mixer (") + Mix_GetError() + "), playing silently");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void Audio::close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    voices_[i].clear();
    busy_[i] = false;
  }
  Mix_FreeChunk(silentChunk_);  // a quick-loaded chunk: the buffer stays ours
  silentChunk_ = nullptr;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  gMixerTaken = false;
}

int Audio::voicesInUse() const { return static_cast<int>(std::count(busy_.begin(), busy_.end(), true)); }

void Audio::setMasterVolume(float volume) { masterVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void Audio::setGroupVolume(Group group, float volume) {
  groupVolumes_[static_cast<std::size_t>(group)] = std::clamp(volume, 0.0f, 1.0f);
}

float Audio::distanceGain(float distance, float minDistance, float maxDistance) {
  if (distance <= minDistance) return 1.0f;
  if (distance >= maxDistance) return 0.0f;
  return (maxDistance - distance) / (maxDistance - minDistance);
}

void Audio::frameEnd(World&) {
  // Backwards: a source that finished unwatches itself by swapping in the last entry,
  // which has been visited already.
  for (std::size_t i = watched_.size(); i-- > 0;) watched_[i]->sync(*this);
}

void Audio::listenerEnabled(AudioListener& listener) { listener_ = &listener; }

void Audio::listenerDisabled(AudioListener& listener) {
  if (listener_.get() == &listener) listener_ = nullptr;
}

void Audio::watch(AudioSource& source) {
  if (std::find(watched_.begin(), watched_.end(), &source) == watched_.end()) watched_.push_back(&source);
}

void Audio::unwatch(AudioSource& source) {
  auto it = std::find(watched_.begin(), watched_.end(), &source);
  if (it == watched_.end()) return;
  *it = watched_.back();
  watched_.pop_back();
}

int Audio::startVoice(std::shared_ptr<const AudioClip> clip, float pitch, bool loop, float gain) {
  if (!open_ || !clip) return -1;
  const auto free = std::find(busy_.begin(), busy_.end(), false);
  if (free == busy_.end()) return -1;  // more sounds than channels: this one stays silent
  const int channel = static_cast<int>(free - busy_.begin());
  AudioVoice& voice = voices_[static_cast<std::size_t>(channel)];
  Mix_HaltChannel(channel);
  voice.start(std::move(clip), pitch, loop, outputRate_);
  Mix_Volume(channel, mixerVolume(gain));
  if (!Mix_RegisterEffect(channel, renderVoice, nullptr, &voice) ||
      Mix_PlayChannel(channel, silentChunk_, -1) < 0) {
    Mix_HaltChannel(channel);
    voice.clear();
    return -1;
  }
  *free = true;
  return channel;
}

void Audio::updateVoice(int channel, float pitch, bool loop, float gain) {
  if (channel < 0 || channel >= kChannels || !busy_[static_cast<std::size_t>(channel)]) return;
  AudioVoice& voice = voices_[static_cast<std::size_t>(channel)];
  voice.setPitch(pitch);
  voice.setLoop(loop);
  Mix_Volume(channel, mixerVolume(gain));
}

void Audio::pauseVoice(int channel, bool paused) {
  if (channel < 0 || channel >= kChannels || !busy_[static_cast<std::size_t>(channel)]) return;
  if (paused)
    Mix_Pause(channel);
  else
    Mix_Resume(channel);
}

void Audio::stopVoice(int channel) {
  if (channel < 0 || channel >= kChannels || !busy_[static_cast<std::size_t>(channel)]) return;
  Mix_HaltChannel(channel);  // also drops the channel's effects, under the mixer's lock
  voices_[static_cast<std::size_t>(channel)].clear();
  busy_[static_cast<std::size_t>(channel)] = false;
}

}  // namespace engine
