#include "menus/Settingspage.h"

#include "menus/Menupage.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

const engine::Operations& Settingspage::operations() const {
  static const engine::Operations ops{
      engine::op("Settingsup", &Settingspage::Settingsup),
      engine::op("Soundonfunc", &Settingspage::Soundonfunc),
      engine::op("Soundofffunc", &Settingspage::Soundofffunc),
      engine::op("CheckSoundStatus", &Settingspage::CheckSoundStatus),
      engine::op("ShowMenunow", &Settingspage::ShowMenunow),
      engine::op("SettingsDown", &Settingspage::SettingsDown),
      engine::op("Closepopup", &Settingspage::Closepopup),
      engine::op("Disablenow", &Settingspage::Disablenow),
  };
  return ops;
}

void Settingspage::onCreate() {
  Obj = this;
  hidePage();
}

void Settingspage::Settingsup() {
  pageUp();
  CheckSoundStatus();
}

void Settingspage::setMasterVolume(float volume) {
  if (auto* audio = world().subsystem<engine::Audio>()) audio->setMasterVolume(volume);
}

void Settingspage::Soundonfunc() {
  IsMute = false;
  CheckSoundStatus();
  setMasterVolume(1.0f);
}

void Settingspage::Soundofffunc() {
  IsMute = true;
  setMasterVolume(0.0f);
  CheckSoundStatus();
}

void Settingspage::CheckSoundStatus() {
  if (Soundon) Soundon->setActive(false);
  if (Soundoff) Soundoff->setActive(false);
  if (IsMute && Soundon) Soundon->setActive(true);
  if (!IsMute && Soundoff) Soundoff->setActive(true);
}

void Settingspage::ShowMenunow() { goTo(Menupage::Obj.get(), "Menupageup"); }
void Settingspage::SettingsDown() { pageDown(); }
void Settingspage::Closepopup() { closePopup(); }
void Settingspage::Disablenow() { hidePage(); }
