/*
 * Builds the sign-in dialog and carries the player's choice back to the games service. open() puts
 * the component on a backdrop, stores the service's address in it and lays out the panel. The two
 * buttons and the back binding name their operations as text, which operations() maps to methods.
 * Either choice ends in answer(), which takes the dialog down before it reports to the service.
 */
#include "platform/games/SignInPrompt.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/games/GamesScreen.h"
#include "platform/games/GamesService.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Text.h"

namespace engine {

using Kit = GamesScreen::Kit;

// These names must match the strings open() gives to the buttons and to bindBack.
const Operations& SignInPrompt::operations() const {
  static const Operations ops{op("Acceptsignin", &SignInPrompt::Acceptsignin),
                              op("Declinesignin", &SignInPrompt::Declinesignin)};
  return ops;
}

SignInPrompt& SignInPrompt::open(World& world, GamesService& service) {
  GameObject& back = Kit::backdrop(world, "Games sign-in dialog");
  auto& prompt = back.addComponent<SignInPrompt>();
  prompt.service_ = &service;
  Current = &prompt;
  back.addComponent<FocusScope>().bindBack(prompt, "Declinesignin");
  constexpr Vec2 kSize{620.0f, 360.0f};
  GameObject& panel = Kit::panel(world, back, kSize);
  Kit::box(world, panel, "Sign-in header", {0.5f, 0.0f}, {0, 0}, {kSize.x, 10}, Kit::kBrand);
  Kit::text(world, panel, "Sign-in title", "Sign in to Play Games", {0.5f, 0.0f}, {0, 34}, {560, 46}, 32, true,
            Kit::kInk);
  GameObject& account = Kit::box(world, panel, "Sign-in account", {0.5f, 0.0f}, {0, 100}, {480, 70},
                                 Vec4{0.91f, 0.92f, 0.95f, 1.0f});
  GameObject& avatar = Kit::box(world, account, "Avatar", {0.0f, 0.5f}, {14, 0}, {46, 46}, Kit::kBrand);
  const std::string& name = service.playerName();
  Kit::text(world, avatar, "Avatar letter", name.substr(0, 1), {0.5f, 0.5f}, {0, 0}, {46, 46}, 28, true,
            Vec4{1.0f, 1.0f, 1.0f, 1.0f});
  Kit::text(world, account, "Account name", name, {0.0f, 0.5f}, {76, -10}, {380, 30}, 24, true, Kit::kInk, -1);
  Kit::text(world, account, "Account line", "local player account", {0.0f, 0.5f}, {76, 16}, {380, 24}, 17, false,
            Kit::kMuted, -1);
  Kit::text(world, panel, "Sign-in line", "Unlock achievements and post your best rides to the leaderboard.",
            {0.5f, 0.0f}, {0, 196}, {560, 30}, 18, false, Kit::kMuted);
  Kit::button(world, panel, "Sign-in decline button", "NO THANKS", {0.5f, 1.0f}, {-130, -34}, {220, 58},
              Vec4{0.88f, 0.89f, 0.92f, 1.0f}, prompt, "Declinesignin");
  Kit::button(world, panel, "Sign-in accept button", "SIGN IN", {0.5f, 1.0f}, {130, -34}, {220, 58}, Kit::kBrand,
              prompt, "Acceptsignin");
  return prompt;
}

void SignInPrompt::Acceptsignin() { answer(true); }
void SignInPrompt::Declinesignin() { answer(false); }

// The pointer is cleared first, so a second answer to the same dialog finds null and reports
// nothing. destroy() runs callbacks at once but releases memory at the end of the frame, so this
// method can still finish.
void SignInPrompt::answer(bool accepted) {
  GamesService* service = service_;
  service_ = nullptr;
  // A newer dialog may already have taken Current; its reference must survive.
  if (Current.get() == this) Current = nullptr;
  world().destroy(gameObject());
  // Comes last, so whatever the service does in reply finds this dialog already dismissed.
  if (service) service->answerPrompt(accepted);
}

}  // namespace engine
