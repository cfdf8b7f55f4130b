#include <string>

#include "content/InAppSetup.h"
#include "content/MenuKit.h"
#include "content/MenuPages.h"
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

// Fifteen cards in a grid of five by three, all on screen at once even on a 4:3 display
// (960 canvas units wide): nothing to scroll, nothing cut at an edge.
constexpr int kColumns = 5;
constexpr Vec2 kCardSize{172.0f, 120.0f};
constexpr Vec2 kStep{184.0f, 128.0f};
constexpr Vec2 kGrid{kStep.x * (kColumns - 1) + kCardSize.x,
                     kStep.y * ((Missionselectionpage::kMissionCount + kColumns - 1) / kColumns - 1) + kCardSize.y};

std::string objective(const Missiondata& m) {
  switch (m.Currentmissintype) {
    case Missiondata::Coins: return "Collect " + std::to_string(m.Cointargetvalue) + " coins";
    case Missiondata::Distance: return "Ride " + std::to_string(m.Distancevalue) + " m";
    case Missiondata::Overtake: return "Overtake " + std::to_string(m.Overtakevalue) + " trucks";
    case Missiondata::Checkpoint: return "Checkpoint " + std::to_string(m.Checkpointdistance) + " m";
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

GameObject& missionCard(engine::World& w, GameObject& grid, Missionselectionpage& page, int i) {
  const Missiondata& m = missions()[static_cast<std::size_t>(i)];
  const std::string n = std::to_string(i + 1);
  const Vec2 at{kStep.x * static_cast<float>(i % kColumns), kStep.y * static_cast<float>(i / kColumns)};
  GameObject& o = element(w, grid, "Mission " + n, {0.0f, 0.0f}, at, kCardSize);
  fill(o, MenuKit::kCard);
  o.addComponent<engine::Button>().bind(engine::Button::Event::Click, page, "Challengeclicked", i);
  fill(element(w, o, "Mission " + n + " stripe", {0.5f, 0.0f}, {0, 0}, {kCardSize.x, 6}), kTypeColours[m.Currentmissintype])
      .setRaycastTarget(false);
  using engine::Text;
  label(w, o, "Mission " + n + " number", n, {0.0f, 0.0f}, {10, 10}, {50, 40}, 34, true, Text::HAlign::Left);
  label(w, o, "Mission " + n + " reward", "+" + std::to_string(m.Missionrewardvalue), {1.0f, 0.0f}, {-10, 14},
        {100, 32}, 22, true, Text::HAlign::Right)
      .setColour(kAccent);
  // One line each: a unit never wraps away from its number.
  auto& goal = label(w, o, "Mission " + n + " goal", objective(m), {0.5f, 0.0f}, {0, 54}, {kCardSize.x - 16, 24}, 15,
                     false);
  goal.setWrap(false);
  auto& limit = label(w, o, "Mission " + n + " limit",
                      std::to_string(static_cast<int>(m.Missiontime)) + " s   " + (i >= 5 ? "two-way" : "one-way"),
                      {0.5f, 0.0f}, {0, 76}, {kCardSize.x - 16, 20}, 14, false);
  limit.setColour(kSoft);
  limit.setWrap(false);
  // The lock dims the card a little and says so at its foot; the card stays readable, and
  // pressing it still reaches the card.
  GameObject& lock = layer(w, o, "Mission " + n + " lock");
  fill(lock, {0.02f, 0.03f, 0.06f, 0.35f});
  GameObject& sign = element(w, lock, "Mission " + n + " lock band", {0.5f, 1.0f}, {0, 0}, {kCardSize.x, 22});
  fill(sign, {0.0f, 0.0f, 0.0f, 0.55f}).setRaycastTarget(false);
  label(w, sign, "Mission " + n + " lock sign", "LOCKED", {0.5f, 0.5f}, {0, 0}, {kCardSize.x, 22}, 14, true)
      .setColour({1.0f, 1.0f, 1.0f, 0.9f});
  return lock;
}

}  // namespace

void buildMissionPage(engine::World& w, GameObject& canvas, Storepage&) {
  GameObject& root = MenuKit::page(w, canvas, "Mission page");
  auto& page = root.addComponent<Missionselectionpage>();
  page.Setanim = &finishPage(root, page, "Showmodenow");
  heading(w, root, "MISSIONS", "each mission opens the next");

  GameObject& grid = w.createObject("Levelscontainer", &root.transform());
  engine::UiElement::of(grid).place({0.5f, 0.0f}, {0.5f, 0.0f}, {0, 200}, kGrid);
  page.Levelscontainer = &grid;
  for (int i = 0; i < Missionselectionpage::kMissionCount; ++i) page.Totallocks.emplace_back(&missionCard(w, grid, page, i));

  // Every card is on screen, so the scroll bar the page keeps at the newest mission has
  // nothing to slide: it is kept, out of sight.
  GameObject& bar = element(w, root, "Mission scroll bar", {0.5f, 1.0f}, {0, -130}, {900, 22});
  auto& scroll = bar.addComponent<engine::ScrollBar>();
  scroll.setInteractable(false);
  bar.setActive(false);
  page._scrollrectref = &scroll;

  auto& unlock = buyButton(w, root, "Unlockallchallenges", "UNLOCK ALL MISSIONS", {1.0f, 1.0f}, {-40, -60},
                           {320, 76}, kAccent, kAllMissions, false, 22);
  unlock.gameObject().addComponent<Checkunlockbutton>().Currentbuttonstatus = 1;
  page.Unlockallchallenges = &unlock.gameObject();
  button(w, root, "Mission home button", "HOME", {0.0f, 1.0f}, {130, -60}, {200, 64}, kPanel, page, "ShowMenunow");
  button(w, root, "Mission modes button", "MODES", {0.0f, 1.0f}, {350, -60}, {200, 64}, kPanel, page,
         "Showmodenow");
}

}  // namespace content
