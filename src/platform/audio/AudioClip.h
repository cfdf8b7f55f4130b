#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound held in memory: 16-bit mono samples at the file's own rate (stereo files are mixed
// down; the game places its sounds itself). Immutable once made, so the mixer thread reads it
// without locks; sources share it through shared_ptr.
class AudioClip {
 public:
  AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate);

  // A clip of data/sounds/ by name: "coin" finds coin.wav, else coin.ogg; "coin.wav" names the
  // file itself. Loaded on first use and kept for the run. nullptr, with one error line, when
  // the file is missing or unreadable (later calls for that name stay quiet).
  static std::shared_ptr<const AudioClip> load(std::string_view name);
  // A WAV or OGG file at any path, not cached; nullptr and `error` filled on failure.
  static std::shared_ptr<const AudioClip> loadFile(const std::filesystem::path& path, std::string& error);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<std::int16_t>& samples() const { return samples_; }
  std::size_t frames() const { return samples_.size(); }
  // Seconds at pitch 1.
  double length() const { return sampleRate_ > 0 ? static_cast<double>(samples_.size()) / sampleRate_ : 0.0; }

 private:
  std::string name_;
  std::vector<std::int16_t> samples_;
  int sampleRate_;
};

}  // namespace engine
