/*
 * Keeps the player's settings in the store and passes them to the display, audio, input and
 * steering. Getters read the store each time and supply a default for a missing entry, setters
 * store the value and put it into effect at once, and apply does the same for the stored settings
 * together. No copy is held here, so the store is the one source for them.
 */
#include "menus/PlayerSettings.h"

#include <algorithm>
#include <array>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Display.h"
#include "platform/store/Prefs.h"
#include "raceflow/UIcontrol.h"

namespace {

constexpr const char* kFullScreen = "SettingsFullScreen";
constexpr const char* kVsync = "SettingsVsync";
constexpr const char* kFrameCap = "SettingsFrameCap";
constexpr const char* kSteering = "SettingsSteering";
constexpr const char* kSensitivity = "SettingsTiltSensitivity";
// The order is the one nextFrameCap steps through.
constexpr std::array kFrameCaps{engine::Display::kCapFollowsDisplay, 30, 60, 120, 144,
                                engine::Display::kUncapped};

void applyVolumes(engine::World& world) {
  auto* audio = world.subsystem<engine::Audio>();
  // Without an audio subsystem the volumes stay stored and simply have no effect.
  if (!audio) return;
  using V = PlayerSettings::Volume;
  // Percent to fraction: a stored 80 becomes 0.8.
  audio->setMasterVolume(PlayerSettings::volume(world, V::Master) / 100.0f);
  audio->setGroupVolume(engine::Audio::Group::Music, PlayerSettings::volume(world, V::Music) / 100.0f);
  audio->setGroupVolume(engine::Audio::Group::Effects, PlayerSettings::volume(world, V::Effects) / 100.0f);
}

}  // namespace

std::string_view PlayerSettings::volumeKey(Volume which) {
  switch (which) {
    case Volume::Master: return "SettingsMasterVolume";
    case Volume::Music: return "SettingsMusicVolume";
    case Volume::Effects: return "SettingsEffectsVolume";
  }
  return "SettingsMasterVolume";
}

void PlayerSettings::apply(engine::World& world) {
  applyVolumes(world);
  engine::Display& display = engine::Display::of(world);
  // Only a stored choice is applied; otherwise the display keeps its present mode, since
  // fullScreen would report a missing entry as windowed.
  if (world.prefs().hasKey(kFullScreen)) display.setFullScreen(fullScreen(world));
  display.setVsync(vsync(world));
  display.setFrameCap(frameCap(world));
  UIcontrol::IsTilt = tiltSteering(world);
  world.input().setTiltSensitivity(tiltSensitivity(world) / 100.0f);
}

int PlayerSettings::volume(engine::World& world, Volume which) {
  // Clamped on reading too, because the store may hold a value setVolume did not write: 250 reads
  // as 100.
  return std::clamp(world.prefs().getInt(volumeKey(which), 100), 0, 100);
}

void PlayerSettings::setVolume(engine::World& world, Volume which, int percent) {
  world.prefs().setInt(volumeKey(which), std::clamp(percent, 0, 100));
  applyVolumes(world);
}

bool PlayerSettings::fullScreen(engine::World& world) { return world.prefs().getInt(kFullScreen, 0) != 0; }

void PlayerSettings::setFullScreen(engine::World& world, bool on) {
  world.prefs().setInt(kFullScreen, on ? 1 : 0);
  engine::Display::of(world).setFullScreen(on);
  engine::Log::info(on ? "display: full screen" : "display: windowed");
}

bool PlayerSettings::vsync(engine::World& world) { return world.prefs().getInt(kVsync, 1) != 0; }

void PlayerSettings::setVsync(engine::World& world, bool on) {
  world.prefs().setInt(kVsync, on ? 1 : 0);
  engine::Display::of(world).setVsync(on);
}

int PlayerSettings::frameCap(engine::World& world) {
  const int cap = world.prefs().getInt(kFrameCap, engine::Display::kCapFollowsDisplay);
  // Any negative number counts as uncapped, and 5000 comes back as 1000.
  return cap < 0 ? engine::Display::kUncapped : std::min(cap, 1000);
}

void PlayerSettings::setFrameCap(engine::World& world, int cap) {
  world.prefs().setInt(kFrameCap, cap);
  // Read back through frameCap, so the display gets the limited value even though the store keeps
  // the raw one.
  engine::Display::of(world).setFrameCap(frameCap(world));
}

int PlayerSettings::nextFrameCap(int cap) {
  const auto* at = std::find(kFrameCaps.begin(), kFrameCaps.end(), cap);
  // Wraps around: 30 gives 60, while the last entry, or a cap not in the list such as 45, gives
  // the first.
  if (at == kFrameCaps.end() || at + 1 == kFrameCaps.end()) return kFrameCaps.front();
  return *(at + 1);
}

bool PlayerSettings::tiltSteering(engine::World& world) {
  // Anything but "arrows" means tilt, a missing entry included.
  return world.prefs().getString(kSteering, "tilt") != "arrows";
}

void PlayerSettings::setTiltSteering(engine::World& world, bool tilt) {
  world.prefs().setString(kSteering, tilt ? "tilt" : "arrows");
  // Steering is read from this static, so it must change along with the store.
  UIcontrol::IsTilt = tilt;
}

int PlayerSettings::tiltSensitivity(engine::World& world) {
  return std::clamp(world.prefs().getInt(kSensitivity, 100), kSensitivityMin, kSensitivityMax);
}

void PlayerSettings::setTiltSensitivity(engine::World& world, int percent) {
  world.prefs().setInt(kSensitivity, std::clamp(percent, kSensitivityMin, kSensitivityMax));
  world.input().setTiltSensitivity(tiltSensitivity(world) / 100.0f);
}
