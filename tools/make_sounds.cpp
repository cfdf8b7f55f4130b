// Synthesises the game's sound effects and music loops as 16-bit mono 22050 Hz WAV files.
// The committed files under data/sounds/ were made by this program; run it again to remake
// them:  make_sounds <output folder>
// Everything is deterministic (a fixed noise seed), so a rerun reproduces the same bytes.
// Loop clips start and end at (near) zero and wrap without a jump, so they loop without clicks.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<double>;

Buffer silence(double seconds) { return Buffer(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0); }
double timeOf(std::size_t i) { return static_cast<double>(i) / kRate; }

// A small deterministic white-noise source (xorshift), in -1..1.
class Noise {
 public:
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_ = 0x2545F491u;
};

// Chamberlin state-variable filter; the cutoff may change every sample.
class Svf {
 public:
  struct Out {
    double low, band, high;
  };
  Out step(double in, double cutoffHz, double q = 0.7) {
    // The Chamberlin form rings and blows up above f = 2 - 1/q; stay well below.
    const double f = std::min(2.0 * std::sin(kPi * std::min(cutoffHz, kRate / 6.0) / kRate), 0.8 * (2.0 - 1.0 / q));
    low_ += f * band_;
    const double high = in - low_ - band_ / q;
    band_ += f * high;
    return {low_, band_, high};
  }

 private:
  double low_ = 0.0, band_ = 0.0;
};

// Attack from silence, then an exponential decay with time constant `decay`.
double pluck(double t, double attack, double decay) {
  if (t < 0.0) return 0.0;
  const double rise = t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : 1.0;
  return rise * std::exp(-std::max(0.0, t - attack) / decay);
}

// Smooth rise over `attack`, hold, smooth fall over `release` ending at `length`.
double gate(double t, double length, double attack, double release) {
  if (t < 0.0 || t >= length) return 0.0;
  double g = 1.0;
  if (t < attack) g = 0.5 - 0.5 * std::cos(kPi * t / attack);
  const double toEnd = length - t;
  if (toEnd < release) g *= 0.5 - 0.5 * std::cos(kPi * toEnd / release);
  return g;
}

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void normalise(Buffer& b, double peak) {
  double m = 0.0;
  for (double v : b) m = std::max(m, std::abs(v));
  if (m > 0.0)
    for (double& v : b) v *= peak / m;
}

// Short raised-cosine fades at both ends: no click when the clip starts, stops or loops.
void fadeEdges(Buffer& b, double seconds) {
  const std::size_t n = std::min(b.size() / 2, static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < n; ++i) {
    const double g = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(n));
    b[i] *= g;
    b[b.size() - 1 - i] *= g;
  }
}

bool writeWav(const std::string& path, const Buffer& b) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto u32 = [f](std::uint32_t v) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(bytes, 1, 4, f);
  };
  auto u16 = [f](std::uint16_t v) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(bytes, 1, 2, f);
  };
  const auto dataBytes = static_cast<std::uint32_t>(b.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(dataBytes);
  for (double v : b) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0))));
  return std::fclose(f) == 0;
}

// --- effects ---

// One second of idling engine: integer-hertz harmonics (so the second wraps exactly) under a
// 20 Hz firing pulse that is silent at the loop point.
Buffer engineLoop() {
  Buffer b = silence(1.0);
  constexpr double kBase = 40.0;
  constexpr double kHarmonics[] = {1.0, 0.7, 0.45, 0.3, 0.18, 0.1, 0.06};
  Noise noise;
  Svf filter;
  for (int i = 0; i < 2000; ++i) filter.step(noise.next(), 300.0);  // settle the filter
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    double tone = 0.0;
    for (std::size_t k = 0; k < std::size(kHarmonics); ++k)
      tone += kHarmonics[k] * std::sin(kTwoPi * kBase * static_cast<double>(k + 1) * t);
    const double pulse = std::pow(std::sin(kPi * 20.0 * t), 2.0);
    const double grit = filter.step(noise.next(), 300.0).low;
    b[i] = pulse * (0.8 * tone + 1.5 * grit);
  }
  normalise(b, 0.8);
  return b;
}

// Hi-lo two-tone siren, 1.2 s: the tone flips every 0.6 s through a 20 ms dip, and the phase
// completes whole cycles so the loop wraps cleanly.
Buffer sirenLoop() {
  constexpr double kPeriod = 1.2;
  constexpr double kLow = 650.0, kHigh = 870.0;
  constexpr double kDip = 0.02;
  Buffer b = silence(kPeriod);
  double phase = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double half = kPeriod / 2.0;
    const double inHalf = std::fmod(t, half);
    const double f = t < half ? kHigh : kLow;
    const double edge = std::min(inHalf, half - inHalf);
    const double amp = edge < kDip ? 0.5 - 0.5 * std::cos(kPi * edge / kDip) : 1.0;
    b[i] = amp * (std::sin(phase) + 0.3 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase));
    phase += kTwoPi * f / kRate;
  }
  normalise(b, 0.55);
  return b;
}

Buffer booster() {
  Buffer b = silence(1.2);
  Noise noise;
  Svf filter, soften;
  double phase = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double sweep = t < 0.5 ? 250.0 + 1350.0 * (t / 0.5) : 1600.0 - 900.0 * std::min(1.0, (t - 0.5) / 0.7);
    const double air = soften.step(filter.step(noise.next(), sweep, 2.0).band, 2500.0).low;
    const double rumble = std::sin(phase);
    phase += kTwoPi * (70.0 + 60.0 * std::min(1.0, t / 0.5)) / kRate;
    b[i] = gate(t, 1.2, 0.15, 0.8) * (air + 0.35 * rumble);
  }
  normalise(b, 0.8);
  return b;
}

Buffer crash() {
  constexpr double kLength = 1.3;
  Buffer b = silence(kLength);
  Noise noise;
  Svf body, debris;
  constexpr double kClank[] = {523.0, 1187.0, 1750.0, 2450.0};
  double thumpPhase = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double n = noise.next();
    const double hit = body.step(n, 2800.0).low * pluck(t, 0.002, 0.18);
    const double scatter = debris.step(n, 1500.0, 2.0).band * pluck(t - 0.12, 0.004, 0.15) * 0.6;
    const double thump = std::sin(thumpPhase) * pluck(t, 0.003, 0.25);
    thumpPhase += kTwoPi * (35.0 + 20.0 * std::exp(-t / 0.08)) / kRate;
    double metal = 0.0;
    for (std::size_t k = 0; k < std::size(kClank); ++k)
      metal += std::sin(kTwoPi * kClank[k] * t) / static_cast<double>(k + 2);
    metal *= pluck(t, 0.002, 0.3) * 0.5;
    b[i] = (hit + scatter + 1.2 * thump + metal) * gate(t, kLength, 0.0005, 0.4);
  }
  normalise(b, 0.85);
  return b;
}

Buffer landing() {
  constexpr double kLength = 0.45;
  Buffer b = silence(kLength);
  Noise noise;
  Svf filter;
  double phase = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double thud = std::sin(phase) * pluck(t, 0.003, 0.09);
    phase += kTwoPi * (45.0 + 45.0 * std::exp(-t / 0.05)) / kRate;
    const double scuff = filter.step(noise.next(), 600.0).low * pluck(t, 0.002, 0.03);
    b[i] = (thud + 0.8 * scuff) * gate(t, kLength, 0.0005, 0.1);
  }
  normalise(b, 0.85);
  return b;
}

// A two-note bell ping, B5 then E6.
Buffer coin() {
  constexpr double kLength = 0.5;
  Buffer b = silence(kLength);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    auto bell = [](double t0, double f) { return std::sin(kTwoPi * f * t0) + 0.25 * std::sin(kTwoPi * 2.0 * f * t0); };
    const double first = bell(t, 988.0) * pluck(t, 0.002, 0.05) * gate(t, 0.09, 0.0, 0.02);
    const double second = bell(t - 0.07, 1319.0) * pluck(t - 0.07, 0.002, 0.12);
    b[i] = (0.7 * first + second) * gate(t, kLength, 0.0, 0.08);
  }
  normalise(b, 0.75);
  return b;
}

// Two soft square-ish tones a major third apart, like a car's twin horn.
Buffer horn() {
  constexpr double kLength = 0.7;
  Buffer b = silence(kLength);
  Svf filter;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    double v = 0.0;
    for (double f : {370.0, 466.0})
      for (int k = 1; k <= 7; k += 2) v += std::sin(kTwoPi * f * k * t) / k;
    b[i] = filter.step(v, 1800.0).low * gate(t, kLength, 0.015, 0.06);
  }
  normalise(b, 0.55);  // a dense tone: a lower peak matches the other clips' loudness
  return b;
}

Buffer menuClick() {
  constexpr double kLength = 0.08;
  Buffer b = silence(kLength);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double v = std::sin(kTwoPi * 1500.0 * t) + 0.3 * std::sin(kTwoPi * 3000.0 * t);
    b[i] = v * pluck(t, 0.001, 0.012) * gate(t, kLength, 0.0, 0.02);
  }
  normalise(b, 0.6);
  return b;
}

// --- music ---

struct Note {
  double beat;    // start, in beats
  double length;  // in beats
  int midi;
};

using Voice = std::function<double(double t, double length, double hz)>;

void addNotes(Buffer& b, double bpm, const std::vector<Note>& notes, double gain, const Voice& voice) {
  const double beat = 60.0 / bpm;
  for (const Note& n : notes) {
    const double start = n.beat * beat;
    const double length = n.length * beat;
    const double hz = midiHz(n.midi);
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto last = std::min(b.size(), static_cast<std::size_t>((start + length) * kRate));
    for (std::size_t i = first; i < last; ++i) b[i] += gain * voice(timeOf(i) - start, length, hz);
  }
}

double softTone(double t, double hz) {
  return std::sin(kTwoPi * hz * t) + 0.12 * std::sin(kTwoPi * 3.0 * hz * t);
}

// Four bars of C - Am - F - G at 110 beats a minute: a soft pad, a plucked arpeggio and a bass.
Buffer menuMusic() {
  constexpr double kBpm = 110.0;
  Buffer b = silence(16.0 * 60.0 / kBpm);
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  std::vector<Note> pad, arp, bass;
  for (int bar = 0; bar < 4; ++bar) {
    const double at = bar * 4.0;
    for (int note : chords[bar]) pad.push_back({at, 3.9, note});
    const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int k = 0; k < 8; ++k) arp.push_back({at + k * 0.5, 0.5, chords[bar][order[k]] + 12});
    bass.push_back({at, 1.9, chords[bar][0] - 24});
    bass.push_back({at + 2.0, 1.9, chords[bar][0] - 24});
  }
  addNotes(b, kBpm, pad, 0.10, [](double t, double len, double hz) { return softTone(t, hz) * gate(t, len, 0.35, 0.5); });
  addNotes(b, kBpm, arp, 0.16, [](double t, double len, double hz) {
    return (std::sin(kTwoPi * hz * t) + 0.3 * std::sin(kTwoPi * 2.0 * hz * t)) * pluck(t, 0.004, 0.22) *
           gate(t, len, 0.0, 0.03);
  });
  addNotes(b, kBpm, bass, 0.32, [](double t, double len, double hz) {
    return (std::sin(kTwoPi * hz * t) + 0.2 * std::sin(kTwoPi * 2.0 * hz * t)) * pluck(t, 0.01, 0.5) *
           gate(t, len, 0.0, 0.05);
  });
  normalise(b, 0.7);
  fadeEdges(b, 0.01);
  return b;
}

// Four bars of Am - F - C - G at 120 beats a minute: kick, off-beat hats, an eighth-note bass
// and a short lead.
Buffer rideMusic() {
  constexpr double kBpm = 120.0;
  const double beat = 60.0 / kBpm;
  Buffer b = silence(16.0 * beat);
  const int roots[4] = {45, 41, 48, 43};
  std::vector<Note> bass;
  for (int bar = 0; bar < 4; ++bar)
    for (int k = 0; k < 8; ++k) bass.push_back({bar * 4.0 + k * 0.5, 0.5, roots[bar] - 12 + (k % 4 == 3 ? 12 : 0)});
  const std::vector<Note> lead = {
      {0.0, 1.0, 69}, {1.0, 0.5, 72}, {1.5, 0.5, 76}, {2.0, 1.5, 74}, {3.5, 0.5, 72},
      {4.0, 1.0, 69}, {5.0, 1.0, 72}, {6.0, 2.0, 65},
      {8.0, 1.0, 72}, {9.0, 0.5, 76}, {9.5, 0.5, 79}, {10.0, 1.5, 76}, {11.5, 0.5, 74},
      {12.0, 1.0, 74}, {13.0, 1.0, 71}, {14.0, 1.5, 67}};
  addNotes(b, kBpm, bass, 0.22, [](double t, double len, double hz) {
    double v = 0.0;
    for (int k = 1; k <= 6; ++k) v += std::sin(kTwoPi * hz * k * t) / (k * k * 0.6 + 0.4);
    return v * pluck(t, 0.005, 0.18) * gate(t, len, 0.0, 0.03);
  });
  addNotes(b, kBpm, lead, 0.14, [](double t, double len, double hz) {
    const double vibrato = 1.0 + 0.004 * std::sin(kTwoPi * 5.0 * t) * std::min(1.0, t / 0.3);
    double v = 0.0;
    for (int k = 1; k <= 5; k += 2) v += std::sin(kTwoPi * hz * vibrato * k * t) / (k * k);
    return v * gate(t, len, 0.02, 0.12);
  });
  Noise noise;
  double lastNoise = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double inBeat = std::fmod(t, beat);
    const double kickPhase = kTwoPi * (45.0 * inBeat + 75.0 * 0.03 * (1.0 - std::exp(-inBeat / 0.03)));
    const double kick = std::sin(kickPhase) * pluck(inBeat, 0.002, 0.11) * gate(inBeat, beat, 0.0, 0.05);
    const double offBeat = std::fmod(t + beat / 2.0, beat);
    const double white = noise.next();
    const double hat = (white - lastNoise) * pluck(offBeat, 0.001, 0.03);  // first difference: a bright tick
    lastNoise = white;
    b[i] += 0.45 * kick + 0.05 * hat;
  }
  normalise(b, 0.7);
  fadeEdges(b, 0.01);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds <output folder>\n");
    return 2;
  }
  const std::string dir = argv[1];
  const std::pair<const char*, Buffer (*)()> sounds[] = {
      {"engine_loop.wav", engineLoop}, {"siren_loop.wav", sirenLoop}, {"booster.wav", booster},
      {"crash.wav", crash},            {"landing.wav", landing},      {"coin.wav", coin},
      {"horn.wav", horn},              {"menu_click.wav", menuClick}, {"menu_music.wav", menuMusic},
      {"ride_music.wav", rideMusic}};
  for (const auto& [name, make] : sounds) {
    if (!writeWav(dir + "/" + name, make())) {
      std::fprintf(stderr, "make_sounds: cannot write %s/%s\n", dir.c_str(), name);
      return 1;
    }
  }
  return 0;
}
