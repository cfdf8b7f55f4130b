#include "content/RideScene.h"

#include <string>

#include "content/Look.h"
#include "content/RoadThemes.h"
#include "menus/PopupManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "raceflow/DesktopControls.h"
#include "raceflow/ThemeManager.h"
#include "raceflow/UIcontrol.h"
#include "ride/Camfollow.h"
#include "ride/RideStats.h"
#include "world/AIvehilcecontrol.h"
#include "world/CreateAIplayer.h"
#include "world/Createplayer.h"
#include "world/Loopcontrol.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

const Vec4 kPanel{0.05f, 0.07f, 0.12f, 0.55f};
const Vec4 kAccent{1.0f, 0.62f, 0.12f, 1.0f};
const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

GameObject& element(engine::World& w, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                    Vec2 size) {
  GameObject& o = w.createObject(name, &parent.transform());
  engine::UiElement::of(o).place(anchor, position, size);
  return o;
}

engine::Text& label(engine::World& w, GameObject& parent, const std::string& name, const std::string& text,
                    Vec2 anchor, Vec2 position, Vec2 size, float fontSize, bool bold,
                    engine::Text::HAlign align = engine::Text::HAlign::Centre) {
  auto& t = element(w, parent, name, anchor, position, size).addComponent<engine::Text>();
  t.setText(text);
  t.setFontSize(fontSize);
  t.setBold(bold);
  t.setAlignment(align, engine::Text::VAlign::Middle);
  return t;
}

// A dark rounded panel with a small caption over a big value; returns the value text.
engine::Text& readout(engine::World& w, GameObject& canvas, const std::string& name, const std::string& caption,
                      Vec2 anchor, Vec2 position) {
  GameObject& panel = element(w, canvas, name, anchor, position, {220, 96});
  panel.addComponent<engine::Image>().setColour(kPanel);
  label(w, panel, name + " caption", caption, {0.5f, 0.0f}, {0, 20}, {200, 26}, 18, false).setColour(kAccent);
  return label(w, panel, name + " value", "0", {0.5f, 0.0f}, {0, 60}, {200, 52}, 44, true);
}

void buildHud(engine::World& w, UIcontrol& ui, Camfollow& camera) {
  GameObject& canvas = ui.gameObject();
  canvas.addComponent<engine::Canvas>();

  ui.Ingamedistancetravelled = &readout(w, canvas, "Distance", "DISTANCE", {0.0f, 0.0f}, {140, 70});
  ui.Bikespeedtext = &readout(w, canvas, "Speed", "SPEED", {1.0f, 0.0f}, {-140, 70});

  // The booster charge: a bar along the bottom that empties as the boost burns.
  GameObject& bar = element(w, canvas, "Booster bar", {0.5f, 1.0f}, {0, -44}, {420, 26});
  bar.addComponent<engine::Image>().setColour(kPanel);
  GameObject& fill = element(w, bar, "Booster fill", {0.5f, 0.5f}, {0, 0}, {412, 18});
  auto& fillImage = fill.addComponent<engine::Image>();
  fillImage.setColour({0.25f, 0.75f, 1.0f, 1.0f});
  fillImage.setFillMethod(engine::Image::FillMethod::Horizontal);
  fillImage.setFillAmount(0.0f);
  ui.Boosterfillimg = &fillImage;
  label(w, canvas, "Booster caption", "BOOST", {0.5f, 1.0f}, {0, -76}, {200, 26}, 18, true).setColour(kWhite);

  // In-ride controls: they only set the bike's flags; the keyboard and pad work them too.
  GameObject& controls = element(w, canvas, "Ingamecontrols", {0.5f, 0.5f}, {0, 0}, {1280, 720});
  ui.Ingamecontrols = &controls;
  auto pedal = [&](const char* name, const char* text, Vec2 anchor, Vec2 at, Vec2 size, const char* down,
                   const char* up, Vec4 colour) -> GameObject& {
    GameObject& b = element(w, controls, name, anchor, at, size);
    b.addComponent<engine::Image>().setColour(colour);
    auto& button = b.addComponent<engine::Button>();
    button.bind(engine::Button::Event::Press, ui, down);
    button.bind(engine::Button::Event::Release, ui, up);
    label(w, b, std::string(name) + " label", text, {0.5f, 0.5f}, {0, 0}, size, 24, true);
    return b;
  };
  pedal("Throttle", "GO", {1.0f, 1.0f}, {-110, -110}, {150, 150}, "Accelnow", "Disablebooster",
        {0.16f, 0.62f, 0.30f, 0.75f});
  pedal("Brake", "BRAKE", {1.0f, 1.0f}, {-270, -80}, {130, 90}, "Deaccel", "Disablebooster",
        {0.75f, 0.18f, 0.16f, 0.75f});
  pedal("Booster", "BOOST", {1.0f, 1.0f}, {-110, -270}, {130, 90}, "BoosterClicked", "Disablebooster",
        {0.15f, 0.45f, 0.85f, 0.75f});
  GameObject& arrows = element(w, controls, "Arrowkeycontrols", {0.0f, 1.0f}, {170, -100}, {300, 130});
  GameObject& leftArrow = element(w, arrows, "Left", {0.0f, 0.5f}, {65, 0}, {130, 130});
  leftArrow.addComponent<engine::Image>().setColour(kPanel);
  auto& leftButton = leftArrow.addComponent<engine::Button>();
  leftButton.bind(engine::Button::Event::Press, ui, "Leftmove");
  leftButton.bind(engine::Button::Event::Release, ui, "Idlenow");
  label(w, leftArrow, "Left label", "<", {0.5f, 0.5f}, {0, 0}, {130, 130}, 56, true);
  GameObject& rightArrow = element(w, arrows, "Right", {1.0f, 0.5f}, {-65, 0}, {130, 130});
  rightArrow.addComponent<engine::Image>().setColour(kPanel);
  auto& rightButton = rightArrow.addComponent<engine::Button>();
  rightButton.bind(engine::Button::Event::Press, ui, "Rightmove");
  rightButton.bind(engine::Button::Event::Release, ui, "Idlenow");
  label(w, rightArrow, "Right label", ">", {0.5f, 0.5f}, {0, 0}, {130, 130}, 56, true);
  arrows.setActive(!UIcontrol::IsTilt);
  canvas.addComponent<DesktopControls>();
  GameObject& camButton = element(w, canvas, "Camera button", {1.0f, 0.0f}, {-80, 160}, {100, 56});
  camButton.addComponent<engine::Image>().setColour(kPanel);
  camButton.addComponent<engine::Button>().bind(engine::Button::Event::Click, camera, "Checkcamveiew");
  label(w, camButton, "Camera label", "VIEW", {0.5f, 0.5f}, {0, 0}, {100, 56}, 22, true);

  GameObject& hint = element(w, canvas, "Camera hint", {1.0f, 0.0f}, {-260, 160}, {240, 40});
  label(w, hint, "Camera hint text", "Change the view here", {0.5f, 0.5f}, {0, 0}, {240, 40}, 18, false);
  hint.setActive(false);
  ui.Camerahelpobj = &hint;

  GameObject& glass = element(w, canvas, "Broken glass", {0.5f, 0.5f}, {0, 0}, {1280, 720});
  glass.addComponent<engine::Image>().setColour({0.85f, 0.9f, 1.0f, 0.25f});
  glass.setActive(false);
  ui.Glasseffectimage = &glass;

  ui.debugText = &label(w, canvas, "Debug", "", {0.0f, 1.0f}, {160, -16}, {300, 20}, 12, false,
                        engine::Text::HAlign::Left);
  ui.debugText->setColour({1.0f, 1.0f, 1.0f, 0.35f});
}

}  // namespace

void buildRideScene(engine::World& w) {
  RideStats::reset();
  GameObject& sun = w.createObject("Sun");
  auto& sunLight = sun.addComponent<engine::Light>(engine::Light::Type::Directional);
  sunLight.colour = {1.0f, 0.96f, 0.88f};
  sunLight.intensity = 1.0f;
  sun.transform().setEulerAngles({48.0f, -35.0f, 0.0f});

  // The HUD first: the theme manager writes its diagnostic line into it when it is created.
  auto& ui = w.createObject("HUD").addComponent<UIcontrol>();
  ui.Directionlightref = &sunLight;
  const NightLook night = nightLook();
  ui.Nightcolor = night.ambient;
  ui.Nightfogcolor = night.fogColour;
  ui.Nightskybox = night.sky;
  ui.Directionlightcolor = {0.30f, 0.36f, 0.55f};  // moonlight
  const engine::Fog fog = roadFog();
  if (auto* renderer = w.subsystem<engine::Renderer>()) {
    renderer->settings().fog = fog;
    renderer->settings().ambient = {0.42f, 0.44f, 0.50f};
    renderer->settings().sun = &sunLight;
  }

  auto& themes = w.createObject("Themes").addComponent<ThemeManager>();
  buildThemes(w, themes);
  w.createObject("Road loop").addComponent<Loopcontrol>();
  w.createObject("Spawner").addComponent<AIvehilcecontrol>();
  w.createObject("Popups").addComponent<PopupManager>();

  GameObject& spawn = w.createObject("Player spawn");
  spawn.transform().setPosition({0.0f, 0.0f, 10.0f});
  spawn.addComponent<Createplayer>();
  // The computer rider starts level with the player, one lane to the right: the same line to
  // the finish, and no rider in the other's path at the start.
  GameObject& raceStart = w.createObject("Race start");
  raceStart.transform().setPosition({2.0f, 0.0f, 10.0f});
  raceStart.addComponent<CreateAIplayer>();

  GameObject& rig = w.createObject("Camera rig");
  rig.transform().setPosition({0.0f, 3.0f, 1.0f});
  auto& follow = rig.addComponent<Camfollow>();
  GameObject& lens = w.createObject("Camera", &rig.transform());
  auto& camera = lens.addComponent<engine::Camera>();
  camera.fieldOfView = 40.0f;
  camera.farClip = fog.end;  // beyond the fog there is nothing to see
  camera.main = true;
  lens.addComponent<engine::AudioListener>();
  follow._Camobj = &camera;
  GameObject& speedLines = w.createObject("Booster effect", &lens.transform());
  speedLines.transform().setLocalPosition({0.0f, 0.0f, 4.0f});
  speedLines.addComponent<engine::ParticleEffect>().applyPreset(engine::ParticleEffect::Preset::Sparkle);
  speedLines.setActive(false);
  follow.Boostereffect = &speedLines;
  GameObject& look = w.createObject("Intro look");
  look.transform().setPosition({0.0f, 1.2f, 40.0f});
  follow.Lookobj = &look;

  buildHud(w, ui, follow);
}

void collectBentMaterials(engine::World&) {
  if (UIcontrol::Obj) UIcontrol::Obj->allMaterials = Look::materials();
}

}  // namespace content
