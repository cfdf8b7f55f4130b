#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

class Menupage;

namespace content {

// The rate and share prompts, on a canvas of their own that lasts the run: the scheduler opens
// them over the results of a ride, or anywhere a rate button sits.
void buildPromptPages(engine::World& world);
// The menu's cross-promotion: the menu-ad picture over everything, the more-games strip and
// the follow panel beside the play button, the more-games, rate and share buttons, and the back
// key's exit prompt, with `quitPrompt` (the page asking to quit) as its offline pop-up.
void buildMenuPromotions(engine::World& world, engine::GameObject& canvas, Menupage& menu,
                         engine::GameObject& quitPrompt);
// A rate, a share and a leaderboard button in a row, at `y` below the top of `parent`.
void buildSocialRow(engine::World& world, engine::GameObject& parent, float y);

}  // namespace content
