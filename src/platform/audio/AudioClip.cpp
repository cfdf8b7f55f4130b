/*
 * Decodes WAV and Ogg Vorbis files into 16-bit mono clips and keeps those asked for by name. A
 * name becomes a path under sounds/, the extension picks the decoder, and both decoders finish in
 * the same mix-down. The file's sample rate is kept, so resampling is left to playback. Failures
 * come back as null plus an error text, which only the lookup by name logs. Its cache has no lock,
 * so lookups must not overlap between threads.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdlib>
#include <map>

#include "platform/core/DataPath.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

// Averages the channels of each frame. The sum is an int because 16-bit samples would overflow:
// 30000 and 20000 add up to 50000, then average to 25000. The channel count must not be zero.
std::vector<std::int16_t> mixDown(const std::int16_t* interleaved, std::size_t frames, int channels) {
  std::vector<std::int16_t> mono(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    int sum = 0;
    for (int c = 0; c < channels; ++c) sum += interleaved[f * channels + c];
    mono[f] = static_cast<std::int16_t>(sum / channels);
  }
  return mono;
}

std::shared_ptr<const AudioClip> loadWav(const std::filesystem::path& path, std::string& error) {
  SDL_AudioSpec format{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.string().c_str(), &format, &data, &bytes)) {
    error = SDL_GetError();
    return nullptr;
  }
  // Convert to signed 16-bit at the file's rate and channel count, then mix down ourselves.
  SDL_AudioCVT cvt;
  const int needed = SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS,
                                       format.channels, format.freq);
  if (needed < 0) {
    error = SDL_GetError();
    SDL_FreeWAV(data);
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the largest stage: 1000 bytes of 8-bit
  // audio come out as 2000.
  std::vector<Uint8> buffer(static_cast<std::size_t>(bytes) * (needed ? cvt.len_mult : 1));
  std::copy(data, data + bytes, buffer.begin());
  SDL_FreeWAV(data);
  std::size_t outBytes = bytes;
  if (needed) {
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      error = SDL_GetError();
      return nullptr;
    }
    outBytes = static_cast<std::size_t>(cvt.len_cvt);
  }
  const std::size_t frames = outBytes / (2 * format.channels);
  return std::make_shared<const AudioClip>(path.stem().string(),
                                           mixDown(reinterpret_cast<const std::int16_t*>(buffer.data()), frames,
                                                   format.channels),
                                           format.freq);
}

std::shared_ptr<const AudioClip> loadOgg(const std::filesystem::path& path, std::string& error) {
  int channels = 0, rate = 0;
  short* output = nullptr;
  const int frames = stb_vorbis_decode_filename(path.string().c_str(), &channels, &rate, &output);
  // The decoder allocates the output with malloc, so both exits free it.
  if (frames < 0 || !output || channels <= 0) {
    error = "not a readable Ogg Vorbis file";
    std::free(output);
    return nullptr;
  }
  auto clip = std::make_shared<const AudioClip>(
      path.stem().string(), mixDown(output, static_cast<std::size_t>(frames), channels), rate);
  std::free(output);
  return clip;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {}

std::shared_ptr<const AudioClip> AudioClip::loadFile(const std::filesystem::path& path, std::string& error) {
  std::string ext = path.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Any other extension, or none, goes to the WAV loader, whose error then describes the problem.
  if (ext == ".ogg") return loadOgg(path, error);
  return loadWav(path, error);
}

std::shared_ptr<const AudioClip> AudioClip::load(std::string_view name) {
  // Failures are cached too, so a missing clip reports once rather than every time it plays.
  static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
  // The key is the name as given, so "coin" and "coin.wav" are separate entries, each with its own
  // samples.
  if (auto it = cache.find(name); it != cache.end()) return it->second;

  std::filesystem::path path;
  if (std::filesystem::path(name).has_extension()) {
    path = dataPath(std::string("sounds/") + std::string(name));
  } else {
    path = dataPath(std::string("sounds/") + std::string(name) + ".wav");
    std::error_code ec;
    // The .wav wins when both files exist. With neither, the path stays .wav and the error line
    // shows that one.
    if (!std::filesystem::exists(path, ec)) {
      const auto ogg = dataPath(std::string("sounds/") + std::string(name) + ".ogg");
      if (std::filesystem::exists(ogg, ec)) path = ogg;
    }
  }
  std::string error;
  auto clip = loadFile(path, error);
  if (!clip) Log::error("audio clip " + std::string(name) + " cannot be loaded from " + path.string() + ": " + error);
  cache.emplace(std::string(name), clip);
  return clip;
}

}  // namespace engine
