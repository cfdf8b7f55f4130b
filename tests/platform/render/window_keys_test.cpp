#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "support/TestWindow.h"

namespace {

void pushKey(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

void pushWindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  SDL_PushEvent(&e);
}

}  // namespace

// F11 and Alt+Return belong to the window (they switch full screen and reach no control);
// a plain Return still reaches the game; focus changes are kept in order for the runner.
TEST(WindowKeys, FullScreenKeysAndFocusChanges) {
  std::string error;
  auto window = testing_support::openTestWindow(error);
  if (!window) GTEST_SKIP() << "no GL window here: " << error;
  engine::Input input;
  window->pumpEvents(input);  // whatever the window itself queued on opening
  (void)window->takeFullScreenToggles();
  (void)window->takeFocusChanges();

  pushKey(SDL_SCANCODE_F11);
  pushKey(SDL_SCANCODE_RETURN, KMOD_LALT);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(window->pumpEvents(input));
  input.beginFrame();
  EXPECT_EQ(window->takeFullScreenToggles(), 2);
  EXPECT_EQ(window->takeFullScreenToggles(), 0);
  EXPECT_FALSE(input.getKeyDown(engine::Key::Return)) << "Alt+Return is the window's";
  EXPECT_EQ(window->takeFocusChanges(), (std::vector<bool>{false, true}));

  pushKey(SDL_SCANCODE_RETURN);
  pushKey(SDL_SCANCODE_J);
  ASSERT_TRUE(window->pumpEvents(input));
  input.beginFrame();
  EXPECT_TRUE(input.getKeyDown(engine::Key::Return));
  EXPECT_TRUE(input.getKeyDown(engine::Key::J)) << "the letters a player binds reach the game";
  EXPECT_EQ(input.lastDevice(), engine::InputDevice::Keyboard);
  EXPECT_EQ(window->takeFullScreenToggles(), 0);
}
