#pragma once

#include <string_view>

namespace engine {
class World;
}

// The desktop settings a player sets on the settings page, kept in the store so they hold
// across launches (keys below; none is one of the progress keys). Each setter stores the value
// and applies it to the running world at once. apply() puts every stored value into effect:
// the runner calls it at start, before the first scene.
//   "SettingsMasterVolume", "SettingsMusicVolume", "SettingsEffectsVolume"  int 0..100 (100)
//   "SettingsFullScreen"      int 0/1 (absent: the display's first-launch switch decides)
//   "SettingsVsync"           int 0/1 (1)
//   "SettingsFrameCap"        int frames a second; 0 the display's rate (0), -1 none
//   "SettingsSteering"        text "tilt" / "arrows" ("tilt")
//   "SettingsTiltSensitivity" int percent 50..200 (100)
class PlayerSettings {
 public:
  enum class Volume { Master, Music, Effects };
  static constexpr int kVolumeStep = 10;
  static constexpr int kSensitivityMin = 50, kSensitivityMax = 200, kSensitivityStep = 25;

  static void apply(engine::World& world);

  static int volume(engine::World& world, Volume which);
  static void setVolume(engine::World& world, Volume which, int percent);
  static std::string_view volumeKey(Volume which);

  static bool fullScreen(engine::World& world);
  static void setFullScreen(engine::World& world, bool on);

  static bool vsync(engine::World& world);
  static void setVsync(engine::World& world, bool on);
  static int frameCap(engine::World& world);
  static void setFrameCap(engine::World& world, int cap);
  // The next choice after `cap`: the display's rate, 30, 60, 120, 144, none, and round again.
  static int nextFrameCap(int cap);

  // Tilt steering (true) or the arrow buttons. The ride's pause menu switch stores it too.
  static bool tiltSteering(engine::World& world);
  static void setTiltSteering(engine::World& world, bool tilt);
  static int tiltSensitivity(engine::World& world);
  static void setTiltSensitivity(engine::World& world, int percent);
};
