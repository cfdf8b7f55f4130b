#pragma once

#include <array>
#include <optional>

#include "menus/KeyBindings.h"
#include "menus/PageBase.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The settings page: the sound switch, the volumes, the display (full screen, vsync, frame
// cap), steering and the ride's keys. The sound switch mutes for the run only (a new launch
// starts with sound on); everything else is a PlayerSettings value, stored and applied the
// moment it changes. Rebinding shows a "press a key" prompt: the next key goes to the action
// (Escape cancels), and the reset puts every key back.
class Settingspage : public PageBase {
 public:
  static inline engine::Ref<Settingspage> Obj;
  static inline bool IsMute = false;

  engine::Ref<engine::GameObject> Soundon;   // shown while muted: turns sound on
  engine::Ref<engine::GameObject> Soundoff;  // shown while sounding: turns it off

  // --- the desktop settings' widgets (scene content) ---
  std::array<engine::Ref<engine::Text>, 3> volumeTexts;  // master, music, effects
  engine::Ref<engine::Text> fullScreenText, vsyncText, frameCapText, steeringText, sensitivityText;
  engine::Ref<engine::GameObject> sensitivityRow;  // the tilt strength's buttons: shown only for tilt
  std::array<engine::Ref<engine::Text>, KeyBindings::kActions> keyTexts;
  engine::Ref<engine::GameObject> keyPrompt;  // the "press a key" layer
  engine::Ref<engine::Text> keyPromptText;

  void Settingsup();
  void Soundonfunc();
  void Soundofffunc();
  void CheckSoundStatus();
  void ShowMenunow();
  void SettingsDown();
  void Closepopup();
  void Disablenow();

  void Volumedown(int which);
  void Volumeup(int which);
  void Togglefullscreen();
  void Togglevsync();
  void Nextframecap();
  void Togglesteering();
  void Sensitivitydown();
  void Sensitivityup();
  void Rebindkey(int action);
  void Cancelrebind();
  void Resetkeys();
  // Writes every widget's text from the stored settings.
  void Refreshsettings();

  // The action waiting for its key, while the prompt shows.
  std::optional<KeyBindings::Action> rebinding() const { return rebinding_; }

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "Settingspage"; }

 protected:
  void onCreate() override;
  void onFrame() override;

 private:
  void setMasterVolume(float volume);
  void stepVolume(int which, int step);

  std::optional<KeyBindings::Action> rebinding_;
  long long promptFrame_ = -1;
  bool shownFullScreen_ = false;  // keys of the frame that opened the prompt do not count
};
