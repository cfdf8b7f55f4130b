#include <string>

#include "content/InAppSetup.h"
#include "content/MenuKit.h"
#include "content/MenuPages.h"
#include "content/MissionStripFocus.h"
#include "content/Missions.h"
#include "menus/Checkunlockbutton.h"
#include "menus/Missionselectionpage.h"
#include "menus/Storepage.h"
#include "platform/core/World.h"
#include "platform/tween/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiElement.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec2;
using namespace MenuKit;

constexpr float kCardWidth = 210.0f;
constexpr float kCardStep = 232.0f;
constexpr float kMargin = 60.0f;
constexpr float kStripWidth = kMargin * 2 + kCardStep * (Missionselectionpage::kMissionCount - 1) + kCardWidth;

std::string objective(const Missiondata& m) {
  switch (m.Currentmissintype) {
    case Missiondata::Coins: return "Collect " + std::to_string(m.Cointargetvalue) + " coins";
    case Missiondata::Distance: return "Ride " + std::to_string(m.Distancevalue) + " m";
    case Missiondata::Overtake: return "Overtake " + std::to_string(m.Overtakevalue) + " trucks";
    case Missiondata::Checkpoint: return "Checkpoint at " + std::to_string(m.Checkpointdistance) + " m";
    case Missiondata::Stunts: return "Jump " + std::to_string(m.Noofstunts) + " ramps";
  }
  return {};
}

const engine::Vec4 kTypeColours[] = {
    {1.0f, 0.80f, 0.20f, 1.0f},  // coins
    {0.25f, 0.65f, 1.0f, 1.0f},  // distance
    {0.95f, 0.35f, 0.30f, 1.0f},  // overtake
    {0.30f, 0.85f, 0.50f, 1.0f},  // checkpoint
    {0.75f, 0.45f, 1.0f, 1.0f},  // stunts
};

GameObject& missionCard(engine::World& w, GameObject& strip, Missionselectionpage& page, int i) {
  const Missiondata& m = missions()[static_cast<std::size_t>(i)];
  const std::string n = std::to_string(i + 1);
  GameObject& o = element(w, strip, "Mission " + n, {0.0f, 0.5f}, {kMargin + kCardStep * static_cast<float>(i), 0},
                          {kCardWidth, 300});
  fill(o, kCard);
  o.addComponent<engine::Button>().bind(engine::Button::Event::Click, page, "Challengeclicked", i);
  fill(element(w, o, "Mission " + n + " stripe", {0.5f, 0.0f}, {0, 6}, {kCardWidth, 12}),
       kTypeColours[m.Currentmissintype])
      .setRaycastTarget(false);
  label(w, o, "Mission " + n + " number", n, {0.5f, 0.0f}, {0, 70}, {kCardWidth, 90}, 80, true);
  auto& goal = label(w, o, "Mission " + n + " goal", objective(m), {0.5f, 0.5f}, {0, 40}, {kCardWidth - 20, 70}, 19,
                     false);
  goal.setColour(kSoft);
  label(w, o, "Mission " + n + " limit",
        std::to_string(static_cast<int>(m.Missiontime)) + " s   " + (i >= 5 ? "two-way" : "one-way"),
        {0.5f, 1.0f}, {0, -64}, {kCardWidth, 30}, 18, false)
      .setColour(kSoft);
  label(w, o, "Mission " + n + " reward", "+" + std::to_string(m.Missionrewardvalue) + " coins", {0.5f, 1.0f},
        {0, -30}, {kCardWidth, 34}, 24, true)
      .setColour(kAccent);
  // The lock covers the card until the mission opens; pressing it still reaches the card.
  GameObject& lock = layer(w, o, "Mission " + n + " lock");
  fill(lock, {0.02f, 0.03f, 0.06f, 0.78f});
  label(w, lock, "Mission " + n + " lock sign", "LOCKED", {0.5f, 0.5f}, {0, 0}, {kCardWidth, 50}, 30, true)
      .setColour({1.0f, 1.0f, 1.0f, 0.85f});
  return lock;
}

}  // namespace

void buildMissionPage(engine::World& w, GameObject& canvas, Storepage&) {
  GameObject& root = MenuKit::page(w, canvas, "Mission page");
  auto& page = root.addComponent<Missionselectionpage>();
  page.Setanim = &finishPage(root, page, "Showmodenow");
  heading(w, root, "MISSIONS", "each mission opens the next");

  GameObject& strip = w.createObject("Levelscontainer", &root.transform());
  engine::UiElement::of(strip).place({0.0f, 0.5f}, {0.0f, 0.5f}, {0, 20}, {kStripWidth, 320});
  page.Levelscontainer = &strip;
  for (int i = 0; i < Missionselectionpage::kMissionCount; ++i) page.Totallocks.emplace_back(&missionCard(w, strip, page, i));

  // The bar slides the strip: value 0 shows the first missions, 1 the last.
  GameObject& bar = element(w, root, "Mission scroll bar", {0.5f, 1.0f}, {0, -130}, {900, 22});
  fill(bar, kPanel);
  auto& scroll = bar.addComponent<engine::ScrollBar>();
  GameObject& handle = w.createObject("Mission scroll handle", &bar.transform());
  engine::UiElement& handleElement = engine::UiElement::of(handle);
  fill(handle, kAccent);
  scroll.setHandle(handleElement);
  scroll.setSize(0.4f);
  engine::Ref<engine::UiElement> stripElement(&engine::UiElement::of(strip));
  engine::Ref<engine::UiElement> pageElement(&engine::UiElement::of(root));
  scroll.addListener([stripElement, pageElement](float value) {
    if (!stripElement || !pageElement) return;
    const float visible = pageElement->lastRect().w > 0.0f ? pageElement->lastRect().w : 1280.0f;
    const float travel = kStripWidth - visible;
    stripElement->setAnchoredPosition({travel > 0.0f ? -value * travel : 0.0f, 20.0f});
  });
  page._scrollrectref = &scroll;
  auto& follow = root.addComponent<MissionStripFocus>();
  follow.strip = &strip;
  follow.view = pageElement;
  follow.bar = &scroll;
  follow.stripWidth = kStripWidth;
  follow.cardWidth = kCardWidth;

  auto& unlock = buyButton(w, root, "Unlockallchallenges", "UNLOCK ALL MISSIONS", {1.0f, 1.0f}, {-190, -60},
                           {320, 76}, kAccent, kAllMissions, false, 22);
  unlock.gameObject().addComponent<Checkunlockbutton>().Currentbuttonstatus = 1;
  page.Unlockallchallenges = &unlock.gameObject();
  button(w, root, "Mission home button", "HOME", {0.0f, 1.0f}, {130, -60}, {200, 64}, kPanel, page, "ShowMenunow");
  button(w, root, "Mission modes button", "MODES", {0.0f, 1.0f}, {350, -60}, {200, 64}, kPanel, page,
         "Showmodenow");
}

}  // namespace content
