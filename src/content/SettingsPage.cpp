// The settings page: sound, display and steering, and the ride's keys, in three panels that
// fit the narrowest screen the menus allow (960 units at 4:3).
#include "menus/Settingspage.h"
#include "monetisation/AdManager.h"
#include "content/MenuKit.h"
#include "content/MenuPages.h"
#include "platform/core/World.h"
#include "platform/tween/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Text.h"

namespace content {

using engine::GameObject;
using engine::Vec2;
using namespace MenuKit;

namespace {

// Panels are centred at x = -320, 0 and 320, so at this width they span -470 to 470: 940 of the
// 960 units, with 20 between neighbours. Widening one means moving the centres too.
constexpr float kPanelWidth = 300.0f;
// Leaves 15 units of panel on either side. The stepper's buttons end on the same edges: 114 + 42 /
// 2 = 135, half of this.
constexpr float kRowWidth = 270.0f;
constexpr float kRowHeight = 46.0f;
constexpr float kFont = 18.0f;

// Looks only at the button's direct children and takes the first that carries a Text. The result
// is null when there is none, and row() passes that null on to its caller.
engine::Text* captionOf(engine::Button& b) {
  for (engine::Transform* child : b.transform().children())
    if (auto* text = child->gameObject().getComponent<engine::Text>()) return text;
  return nullptr;
}

// The panel is returned as the parent for its rows, whose y is then measured down from the panel's
// top edge, not from the page.
GameObject& column(engine::World& w, GameObject& page, const char* name, const char* title, float x) {
  GameObject& panel = element(w, page, name, {0.5f, 0.5f}, {x, 14}, {kPanelWidth, 424});
  fill(panel, kPanel);
  label(w, panel, std::string(name) + " caption", title, {0.5f, 0.0f}, {0, 32}, {kPanelWidth, 40}, 28, true)
      .setColour(kAccent);
  return panel;
}

// A full-width row button whose caption the page rewrites.
engine::Text* row(engine::World& w, GameObject& panel, const std::string& name, float y, Settingspage& page,
                  const std::string& operation, std::optional<int> argument = std::nullopt) {
  // The operation travels as a string, so the compiler can't catch a misspelt or renamed handler.
  return captionOf(button(w, panel, name, " ", {0.5f, 0.0f}, {0, y}, {kRowWidth, kRowHeight}, kCard, page,
                          operation, argument, kFont));
}

// A value between a minus and a plus button.
engine::Text* stepper(engine::World& w, GameObject& panel, const std::string& name, float y,
                      Settingspage& page, const std::string& down, const std::string& up,
                      std::optional<int> argument) {
  // Both buttons send the same argument, so only the operation's name tells down from up. They
  // cover 93 to 135 units either side of the middle, which leaves room for the 180-wide value
  // between them.
  button(w, panel, name + " down", "-", {0.5f, 0.0f}, {-114, y}, {42, kRowHeight}, kCard, page, down,
         argument, 30);
  button(w, panel, name + " up", "+", {0.5f, 0.0f}, {114, y}, {42, kRowHeight}, kCard, page, up, argument,
         30);
  return &label(w, panel, name + " value", " ", {0.5f, 0.0f}, {0, y}, {180, kRowHeight}, kFont, true);
}

}  // namespace

// Builds the page's objects and hands the ones that change later to the Settingspage component.
// That component has to be added first, because nearly every button below is bound to it.
void buildSettingsPage(engine::World& w, GameObject& canvas) {
  GameObject& page = MenuKit::page(w, canvas, "Settings page");
  auto& settings = page.addComponent<Settingspage>();
  settings.Setanim = &finishPage(page, settings, "ShowMenunow");
  heading(w, page, "SETTINGS", "");
  GameObject& sound = column(w, page, "Sound panel", "SOUND", -320);
  // The two sound buttons share one position and neither is hidden here, so the page keeps both
  // objects to be able to switch between them. Each caption gives the present state, then what a
  // press does.
  settings.Soundoff = &button(w, sound, "Sound off button", "SOUND ON - TURN OFF", {0.5f, 0.0f}, {0, 85},
                              {kRowWidth, kRowHeight}, kGo, settings, "Soundofffunc", std::nullopt, kFont)
                           .gameObject();
  settings.Soundon = &button(w, sound, "Sound on button", "SOUND OFF - TURN ON", {0.5f, 0.0f}, {0, 85},
                             {kRowWidth, kRowHeight}, {0.70f, 0.20f, 0.18f, 1.0f}, settings, "Soundonfunc",
                             std::nullopt, kFont)
                          .gameObject();
  const char* volumeRows[] = {"Master volume", "Music volume", "Effects volume"};
  // The index is both the slot in volumeTexts and the argument sent to the handlers, so the order
  // of the names above matters. Rows fall at y = 150, 206 and 262.
  for (int i = 0; i < 3; ++i)
    settings.volumeTexts[i] =
        stepper(w, sound, volumeRows[i], 150.0f + 56.0f * i, settings, "Volumedown", "Volumeup", i);

  // The sound panel's free foot; the page's own foot holds HOME and the ads check.
  label(w, sound, "Settings note", "F11 or Alt+Enter:\nfull screen at any time", {0.5f, 0.0f}, {0, 340},
        {kRowWidth, 60}, 18, false)
      .setColour(kSoft);

  GameObject& display = column(w, page, "Display panel", "DISPLAY", 0);
  settings.fullScreenText = row(w, display, "Full screen button", 85, settings, "Togglefullscreen");
  settings.vsyncText = row(w, display, "Vsync button", 141, settings, "Togglevsync");
  settings.frameCapText = row(w, display, "Frame cap button", 197, settings, "Nextframecap");
  label(w, display, "Steering caption", "STEERING", {0.5f, 0.0f}, {0, 252}, {kPanelWidth, 40}, 28, true)
      .setColour(kAccent);
  settings.steeringText = row(w, display, "Steering button", 300, settings, "Togglesteering");
  // How strongly a tilt steers: one row, shown only while steering is by tilt.
  GameObject& tiltRow = element(w, display, "Tilt sensitivity row", {0.5f, 0.0f}, {0, 356}, {kPanelWidth, kRowHeight});
  settings.sensitivityText =
      stepper(w, tiltRow, "Tilt sensitivity", 0, settings, "Sensitivitydown", "Sensitivityup", std::nullopt);
  // The wrapper lets the page show or hide both buttons and the value in one go.
  settings.sensitivityRow = &tiltRow;

  GameObject& keys = column(w, page, "Keys panel", "RIDE KEYS", 320);
  // The action's number also picks the text slot and the handler's argument. Rows start at 72, 49
  // apart: a sixth sits at 317, but a seventh would land at 366, on top of the reset button at
  // 372.
  for (std::size_t i = 0; i < KeyBindings::kActions; ++i)
    settings.keyTexts[i] =
        row(w, keys, "Key " + std::string(KeyBindings::title(static_cast<KeyBindings::Action>(i))),
            72.0f + 49.0f * static_cast<float>(i), settings, "Rebindkey", static_cast<int>(i));
  button(w, keys, "Reset keys button", "RESET KEYS", {0.5f, 0.0f}, {0, 372}, {kRowWidth, kRowHeight}, kAccent,
         settings, "Resetkeys", std::nullopt, kFont);

  button(w, page, "Settings home button", "HOME", {0.0f, 1.0f}, {130, -60}, {200, 64}, kPanel, settings,
         "ShowMenunow");
  // The ad networks' diagnostic page, in its own scene.
  if (AdManager::instance)
    button(w, page, "Ads check button", "AD NETWORKS CHECK", {1.0f, 1.0f}, {-190, -60}, {320, 64}, kPanel,
           *AdManager::instance, "OpenAdsCheck", std::nullopt, 22);

  // Over everything else on the page, so it takes the pointer and Escape while it waits.
  GameObject& prompt = layer(w, page, "Key prompt");
  fill(prompt, {0.0f, 0.0f, 0.0f, 0.78f});
  // Backing out runs the same operation as the CANCEL button, so both ways of leaving the prompt
  // end alike.
  prompt.addComponent<engine::FocusScope>().bindBack(settings, "Cancelrebind");
  settings.keyPromptText =
      &label(w, prompt, "Key prompt text", " ", {0.5f, 0.5f}, {0, -30}, {800, 120}, 36, true);
  button(w, prompt, "Key prompt cancel", "CANCEL", {0.5f, 0.5f}, {0, 80}, {240, 64}, kPanel, settings,
         "Cancelrebind");
  // Hidden once its children are built; the page keeps the pointer to bring it up when a key is to
  // be rebound.
  prompt.setActive(false);
  settings.keyPrompt = &prompt;
}

}  // namespace content
