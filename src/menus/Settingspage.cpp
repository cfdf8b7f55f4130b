/*
 * Turns button presses on the settings page into stored settings and keeps the page's texts in
 * step with them. Most handlers read the current value from PlayerSettings, hand back the changed
 * one and call Refreshsettings(), which reads everything again, so the widgets hold no state of
 * their own. The sound switch works apart from that, through the static IsMute and the audio
 * master volume. Rebinding spans frames: Rebindkey() records the action and opens the prompt, and
 * onFrame() waits for the key.
 */
#include "menus/Settingspage.h"

#include <string>

#include "menus/Menupage.h"
#include "menus/PlayerSettings.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Display.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

namespace {

void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->setText(value);
}

std::string onOff(bool on) { return on ? "ON" : "OFF"; }

// The two special caps get words, since as numbers they would read as frame rates; a cap of 144
// becomes "144 FPS".
std::string capText(int cap) {
  if (cap == engine::Display::kCapFollowsDisplay) return "AUTO";
  if (cap == engine::Display::kUncapped) return "NONE";
  return std::to_string(cap) + " FPS";
}

// Maps the number a volume button passes: 1 is music, 2 is effects, and 0 or any other value falls
// back to master.
PlayerSettings::Volume volumeOf(int which) {
  switch (which) {
    case 1: return PlayerSettings::Volume::Music;
    case 2: return PlayerSettings::Volume::Effects;
    default: return PlayerSettings::Volume::Master;
  }
}

}  // namespace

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
      engine::op("Volumedown", &Settingspage::Volumedown),
      engine::op("Volumeup", &Settingspage::Volumeup),
      engine::op("Togglefullscreen", &Settingspage::Togglefullscreen),
      engine::op("Togglevsync", &Settingspage::Togglevsync),
      engine::op("Nextframecap", &Settingspage::Nextframecap),
      engine::op("Togglesteering", &Settingspage::Togglesteering),
      engine::op("Sensitivitydown", &Settingspage::Sensitivitydown),
      engine::op("Sensitivityup", &Settingspage::Sensitivityup),
      engine::op("Rebindkey", &Settingspage::Rebindkey),
      engine::op("Cancelrebind", &Settingspage::Cancelrebind),
      engine::op("Resetkeys", &Settingspage::Resetkeys),
      engine::op("Refreshsettings", &Settingspage::Refreshsettings),
  };
  return ops;
}

void Settingspage::onCreate() {
  Obj = this;
  hidePage();
}

// A rebind still pending from an earlier showing is dropped, so the page opens without the prompt,
// and the texts are read afresh in case settings changed elsewhere.
void Settingspage::Settingsup() {
  pageUp();
  CheckSoundStatus();
  Cancelrebind();
  Refreshsettings();
}

void Settingspage::setMasterVolume(float volume) {
  if (auto* audio = world().subsystem<engine::Audio>()) audio->setMasterVolume(volume);
}

// IsMute has to change before CheckSoundStatus(), which picks the button from it. The stored level
// is a percentage and the audio wants a fraction, so 70 becomes 0.7.
void Settingspage::Soundonfunc() {
  IsMute = false;
  CheckSoundStatus();
  // Back to the player's master level, which is full volume unless they lowered it.
  setMasterVolume(PlayerSettings::volume(world(), PlayerSettings::Volume::Master) / 100.0f);
}

// Only the audio's master volume goes to 0; the stored level is left alone, which is how
// Soundonfunc() can bring it back.
void Settingspage::Soundofffunc() {
  IsMute = true;
  setMasterVolume(0.0f);
  CheckSoundStatus();
}

// Hides both buttons, then shows the one that offers the opposite of the present state, so at most
// one is visible.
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

// The sum is passed on without a range check here: a step up from 100 asks for 110. Setting a
// volume applies it to the running world at once, so a change made while muted would be heard if
// the master were not put back to 0 afterwards.
void Settingspage::stepVolume(int which, int step) {
  const auto volume = volumeOf(which);
  PlayerSettings::setVolume(world(), volume, PlayerSettings::volume(world(), volume) + step);
  if (IsMute) setMasterVolume(0.0f);  // the switch still holds the sound off
  Refreshsettings();
}

void Settingspage::Volumedown(int which) { stepVolume(which, -PlayerSettings::kVolumeStep); }
void Settingspage::Volumeup(int which) { stepVolume(which, PlayerSettings::kVolumeStep); }

// Flips what the display is doing now, not the stored value, because the mode can change without
// this page and the key may be absent from the store.
void Settingspage::Togglefullscreen() {
  PlayerSettings::setFullScreen(world(), !engine::Display::of(world()).fullScreen());
  Refreshsettings();
}

void Settingspage::Togglevsync() {
  PlayerSettings::setVsync(world(), !PlayerSettings::vsync(world()));
  Refreshsettings();
}

// Steps through the fixed round of choices in nextFrameCap(), so one button reaches them all.
void Settingspage::Nextframecap() {
  PlayerSettings::setFrameCap(world(), PlayerSettings::nextFrameCap(PlayerSettings::frameCap(world())));
  Refreshsettings();
}

void Settingspage::Togglesteering() {
  PlayerSettings::setTiltSteering(world(), !PlayerSettings::tiltSteering(world()));
  Refreshsettings();
}

void Settingspage::Sensitivitydown() {
  PlayerSettings::setTiltSensitivity(
      world(), PlayerSettings::tiltSensitivity(world()) - PlayerSettings::kSensitivityStep);
  Refreshsettings();
}

void Settingspage::Sensitivityup() {
  PlayerSettings::setTiltSensitivity(
      world(), PlayerSettings::tiltSensitivity(world()) + PlayerSettings::kSensitivityStep);
  Refreshsettings();
}

// The action arrives as a plain number from a button, so it is checked before the cast; one
// outside the KeyBindings actions is ignored. A second call while the prompt is open simply
// switches to the new action.
void Settingspage::Rebindkey(int action) {
  if (action < 0 || action >= static_cast<int>(KeyBindings::kActions)) return;
  rebinding_ = static_cast<KeyBindings::Action>(action);
  // Remembered so that onFrame() skips this frame: a key press that opened the prompt would
  // otherwise be taken as the new binding.
  promptFrame_ = world().clock().frameCount();
  setText(keyPromptText,
          "PRESS A KEY FOR " + std::string(KeyBindings::title(*rebinding_)) + "\n(ESCAPE CANCELS)");
  if (keyPrompt) keyPrompt->setActive(true);
}

// Also the normal way to close the prompt after a successful bind, and harmless when no rebind is
// pending.
void Settingspage::Cancelrebind() {
  rebinding_.reset();
  if (keyPrompt) keyPrompt->setActive(false);
}

// Saves the default set over the stored one; the new key names appear through the refresh, which
// loads the bindings again.
void Settingspage::Resetkeys() {
  KeyBindings::defaults().save(world().prefs());
  engine::Log::info("settings: keys reset");
  Refreshsettings();
}

// Runs two separate jobs: following the display mode, and taking the key for a pending rebind.
void Settingspage::onFrame() {
  // F11 or the first launch's switch may change the mode while the page shows.
  if (engine::Display::of(world()).fullScreen() != shownFullScreen_) Refreshsettings();
  if (!rebinding_ || world().clock().frameCount() == promptFrame_) return;
  const auto key = world().input().firstKeyDown();
  if (!key) return;
  if (*key == engine::Key::Escape) {
    Cancelrebind();
    return;
  }
  // Works on a copy loaded from the store. If bind() refuses the key, the copy is dropped unsaved
  // and rebinding_ stays set, so the next frame tries again.
  KeyBindings bindings = KeyBindings::load(world().prefs());
  if (!bindings.bind(*rebinding_, *key)) return;  // a menu key: keep waiting
  bindings.save(world().prefs());
  engine::Log::info("settings: " + std::string(KeyBindings::title(*rebinding_)) + " is now " +
                    std::string(engine::keyName(*key)));
  // Comes after the bind and the log line because it empties rebinding_, which both of them read.
  Cancelrebind();
  Refreshsettings();
}

void Settingspage::Refreshsettings() {
  using V = PlayerSettings::Volume;
  // The order of both arrays must match volumeTexts: master, music, effects.
  const char* names[] = {"MASTER", "MUSIC", "EFFECTS"};
  const V volumes[] = {V::Master, V::Music, V::Effects};
  for (std::size_t i = 0; i < volumeTexts.size(); ++i)
    setText(volumeTexts[i],
            std::string(names[i]) + " " + std::to_string(PlayerSettings::volume(world(), volumes[i])) + "%");
  // Records the mode the text is about to show; onFrame() compares against it, so without this
  // line it would refresh every frame after a change.
  shownFullScreen_ = engine::Display::of(world()).fullScreen();
  setText(fullScreenText, "FULL SCREEN: " + onOff(shownFullScreen_));
  setText(vsyncText, "VSYNC: " + onOff(PlayerSettings::vsync(world())));
  setText(frameCapText, "FRAME CAP: " + capText(PlayerSettings::frameCap(world())));
  const bool tilt = PlayerSettings::tiltSteering(world());
  setText(steeringText, std::string("STEERING: ") + (tilt ? "TILT" : "ARROWS"));
  // The tilt strength does nothing while the arrow buttons steer.
  if (sensitivityRow) sensitivityRow->setActive(tilt);
  setText(sensitivityText, "TILT " + std::to_string(PlayerSettings::tiltSensitivity(world())) + "%");
  const KeyBindings bindings = KeyBindings::load(world().prefs());
  // A text's position in keyTexts is its action's number, so the scene's order has to follow
  // KeyBindings::Action.
  for (std::size_t i = 0; i < keyTexts.size(); ++i) {
    const auto action = static_cast<KeyBindings::Action>(i);
    setText(keyTexts[i], std::string(KeyBindings::title(action)) + ":  " + bindings.describe(action));
  }
}
