/*
 * Builds the achievements and leaderboard screens as trees of UI objects below one dimmed
 * backdrop. Both open functions start with frame, which closes a screen still open, builds the
 * panel with its header and close button, and hands back an empty list object. They then stack
 * rows in that list and pass a text of each row to addRow, so the content can be read without the
 * UI. Closing goes through the operation name "Closescreen", so the name in the operation table
 * and the names given to the bindings must stay equal.
 */
#include "platform/games/GamesScreen.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace {
constexpr Vec2 kPanelSize{860.0f, 620.0f};
// Rows are spaced by this step but drawn 5 shorter, so 39 high with a gap below. Ten of them take
// 440 of the panel's 620, which leaves 180 for the titles and the close button.
constexpr float kRowHeight = 44.0f;
constexpr float kRowWidth = 800.0f;
constexpr Vec4 kLockedBadge{0.78f, 0.80f, 0.84f, 1.0f};
constexpr Vec4 kGold{0.98f, 0.73f, 0.16f, 1.0f};
constexpr Vec4 kRowShade{0.91f, 0.92f, 0.95f, 1.0f};
}  // namespace

// The root of a whole screen: the panel hangs below it and the screen component sits on it, so
// Closescreen destroys this object rather than the panel.
GameObject& GamesScreen::Kit::backdrop(World& world, const std::string& name) {
  GameObject& o = world.createObject(name, &UiSystem::of(world).overlayLayer().transform());
  UiElement::of(o).stretch();
  o.addComponent<Image>().setColour({0.0f, 0.0f, 0.0f, 0.62f});  // catches every press below it
  return o;
}

GameObject& GamesScreen::Kit::panel(World& world, GameObject& backdrop, Vec2 size) {
  return box(world, backdrop, backdrop.name() + " panel", {0.5f, 0.5f}, {0, 0}, size, Kit::kPanel);
}

GameObject& GamesScreen::Kit::box(World& world, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 offset,
                                  Vec2 size, std::optional<Vec4> colour) {
  GameObject& o = UiElement::placedChild(world, parent, name, anchor, offset, size);
  // Without a colour no Image is added and the box only positions what hangs below it, as for
  // texts and the row list.
  if (colour) o.addComponent<Image>().setColour(*colour);
  return o;
}

Text& GamesScreen::Kit::text(World& world, GameObject& parent, const std::string& name, const std::string& content,
                             Vec2 anchor, Vec2 offset, Vec2 size, float fontSize, bool bold, const Vec4& colour,
                             int align) {
  auto& t = box(world, parent, name, anchor, offset, size).addComponent<Text>();
  t.setText(content);
  t.setFontSize(fontSize);
  t.setBold(bold);
  t.setColour(colour);
  // Only the sign of align counts: below zero is left, above zero right, zero centre.
  t.setAlignment(align < 0 ? Text::HAlign::Left : align > 0 ? Text::HAlign::Right : Text::HAlign::Centre,
                 Text::VAlign::Middle);
  return t;
}

// The click is bound by name, so the target's operations() has to list the same string.
Button& GamesScreen::Kit::button(World& world, GameObject& parent, const std::string& name, const std::string& label,
                                 Vec2 anchor, Vec2 offset, Vec2 size, const Vec4& colour, Component& target,
                                 const std::string& operation) {
  GameObject& o = box(world, parent, name, anchor, offset, size, colour);
  auto& b = o.addComponent<Button>();
  b.bind(Button::Event::Click, target, operation);
  // Picks a label that stands out from the fill: kBrand sums to 0.96 and gets white, a fill like
  // kPanel sums to 2.92 and gets dark ink.
  const bool light = colour.r + colour.g + colour.b > 2.0f;
  text(world, o, name + " label", label, {0.5f, 0.5f}, {0, 0}, size, 24, true,
       light ? Kit::kInk : Vec4{1.0f, 1.0f, 1.0f, 1.0f});
  return b;
}

const Operations& GamesScreen::operations() const {
  // Built at the first call and shared by all screens, since it holds a member pointer and no
  // instance.
  static const Operations ops{op("Closescreen", &GamesScreen::Closescreen)};
  return ops;
}

void GamesScreen::addRow(std::string row) {
  // What the screen shows, for logs and play scripts as much as for the eye.
  Log::info("games screen " + kind_ + ": " + row);
  // Moved only now, because the log line above still had to read the text.
  rows_.push_back(std::move(row));
}

// World::destroy runs its callbacks at once but releases memory at the end of the frame, so this
// can be called from the screen's own close button.
void GamesScreen::Closescreen() {
  // Clears Current only when it refers to this screen, so closing one cannot drop the reference to
  // another.
  if (Current.get() == this) Current = nullptr;
  world().destroy(gameObject());
}

GamesScreen& GamesScreen::frame(World& world, const std::string& kind, const std::string& title,
                                const std::string& subtitle, GameObject*& list) {
  // Closed before the new one is built, so that Current is free by the time it is set below.
  if (GamesScreen* open = Current.get()) open->Closescreen();
  GameObject& back = Kit::backdrop(world, "Games " + kind + " screen");
  auto& screen = back.addComponent<GamesScreen>();
  // Set before any row is added, because addRow puts the kind in its log line.
  screen.kind_ = kind;
  Current = &screen;
  // Going back and pressing the close button run the same operation, so both leave the same state.
  back.addComponent<FocusScope>().bindBack(screen, "Closescreen");
  GameObject& panel = Kit::panel(world, back, kPanelSize);
  Kit::box(world, panel, "Games header", {0.5f, 0.0f}, {0, 0}, {kPanelSize.x, 10}, Kit::kBrand);
  Kit::text(world, panel, "Games title", title, {0.0f, 0.0f}, {30, 24}, {560, 50}, 36, true, Kit::kInk, -1);
  Kit::text(world, panel, "Games subtitle", subtitle, {1.0f, 0.0f}, {-30, 30}, {300, 40}, 22, false, Kit::kMuted, 1);
  // An uncoloured box whose top centre is the origin for the rows; the caller receives it through
  // the list parameter.
  list = &Kit::box(world, panel, "Games list", {0.5f, 0.0f}, {0, 88}, {kRowWidth, kRowHeight * 10});
  Kit::button(world, panel, "Games close button", "CLOSE", {0.5f, 1.0f}, {0, -18}, {220, 54}, Kit::kBrand, screen,
              "Closescreen");
  return screen;
}

GamesScreen& GamesScreen::openAchievements(World& world, const std::vector<GamesService::Achievement>& achievements) {
  int unlocked = 0;
  // Counted before frame is called, because the subtitle it draws needs the total, as in "3 of 8
  // unlocked".
  for (const auto& a : achievements) unlocked += a.unlockedAt ? 1 : 0;
  GameObject* list = nullptr;
  GamesScreen& screen = frame(world, "achievements", "Achievements",
                              std::to_string(unlocked) + " of " + std::to_string(achievements.size()) + " unlocked",
                              list);
  // Offset of the next row from the top of the list; it grows by 44, so the third row sits at 88.
  float y = 0.0f;
  int slot = 0;
  for (const auto& a : achievements) {
    const bool open = a.unlockedAt.has_value();
    const std::string status = open ? "Unlocked " + DateText::shortDate(*a.unlockedAt) : "Locked";
    GameObject& row = Kit::box(world, *list, "Achievement " + a.info.id, {0.5f, 0.0f}, {0, y},
                               {kRowWidth, kRowHeight - 5}, kRowShade);
    GameObject& badge = Kit::box(world, row, "Badge", {0.0f, 0.5f}, {8, 0}, {30, 30}, open ? kGold : kLockedBadge);
    // Incremented before use, so numbering starts at 1; locked achievements take a number too.
    Kit::text(world, badge, "Badge number", std::to_string(++slot), {0.5f, 0.5f}, {0, 0}, {30, 30}, 17, true,
              open ? Kit::kInk : Vec4{1.0f, 1.0f, 1.0f, 1.0f});
    Kit::text(world, row, "Title", a.info.title, {0.0f, 0.0f}, {52, 0}, {520, 24}, 19, true,
              open ? Kit::kInk : Kit::kMuted, -1);
    Kit::text(world, row, "Description", a.info.description, {0.0f, 0.0f}, {52, 20}, {520, 19}, 15, false,
              Kit::kMuted, -1);
    Kit::text(world, row, "Status", status, {1.0f, 0.5f}, {-14, 0}, {230, 30}, 18, open, open ? Kit::kBrand : Kit::kMuted,
              1);
    screen.addRow(a.info.title + " | " + status);
    y += kRowHeight;
  }
  return screen;
}

GamesScreen& GamesScreen::openLeaderboard(World& world, const std::string& title,
                                          const std::vector<GamesService::Entry>& top,
                                          const std::optional<GamesService::Entry>& own) {
  GameObject* list = nullptr;
  GamesScreen& screen = frame(world, "leaderboard", title, "best distance of each rider", list);
  // A copy, because the player's own entry may have to be added to it.
  std::vector<GamesService::Entry> entries = top;
  const bool ownShown = std::any_of(top.begin(), top.end(), [](const auto& e) { return e.own; });
  // The player's own standing always shows: in its place, or under the best when below them.
  if (own && !ownShown) {
    // The list has room for ten rows, so a full one gives up its tenth place. The own entry keeps
    // its real rank: with rank 14 the rows read 1 to 9, then 14.
    if (entries.size() >= 10) entries.resize(9);
    entries.push_back(*own);
  }
  float y = 0.0f;
  for (const auto& e : entries) {
    GameObject& row = Kit::box(world, *list, "Entry " + std::to_string(e.rank), {0.5f, 0.0f}, {0, y},
                               {kRowWidth, kRowHeight - 5}, e.own ? Kit::kMark : kRowShade);
    Kit::text(world, row, "Rank", std::to_string(e.rank), {0.0f, 0.5f}, {14, 0}, {50, 30}, 22, true, Kit::kInk, -1);
    Kit::text(world, row, "Player", e.own ? e.player + "  (you)" : e.player, {0.0f, 0.5f}, {80, 0}, {480, 30}, 20,
              e.own, Kit::kInk, -1);
    Kit::text(world, row, "Score", std::to_string(e.score), {1.0f, 0.5f}, {-20, 0}, {200, 30}, 22, true,
              e.own ? Kit::kBrand : Kit::kInk, 1);
    screen.addRow(std::to_string(e.rank) + " | " + e.player + (e.own ? " (you)" : "") + " | " + std::to_string(e.score));
    y += kRowHeight;
  }
  // Here y is the offset just below the last row: after six entries it is 264 and the hint sits at
  // 274, and on an empty board it sits at 10.
  if (!own)
    Kit::text(world, *list, "No own score", "No score of yours yet: finish a ride to post one.", {0.5f, 0.0f},
              {0, y + 10}, {700, 36}, 20, false, Kit::kMuted);
  return screen;
}

}  // namespace engine
