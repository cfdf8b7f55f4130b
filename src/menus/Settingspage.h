#pragma once

#include "menus/PageBase.h"

namespace engine {
class GameObject;
}

// The settings page: the sound switch. Muting sets the engine's master volume, so it holds
// through every later scene of the run; a new launch starts with sound on.
class Settingspage : public PageBase {
 public:
  static inline engine::Ref<Settingspage> Obj;
  static inline bool IsMute = false;

  engine::Ref<engine::GameObject> Soundon;   // shown while muted: turns sound on
  engine::Ref<engine::GameObject> Soundoff;  // shown while sounding: turns it off

  void Settingsup();
  void Soundonfunc();
  void Soundofffunc();
  void CheckSoundStatus();
  void ShowMenunow();
  void SettingsDown();
  void Closepopup();
  void Disablenow();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "Settingspage"; }

 protected:
  void onCreate() override;

 private:
  void setMasterVolume(float volume);
};
