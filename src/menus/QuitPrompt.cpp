#include "menus/QuitPrompt.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

const engine::Operations& QuitPrompt::operations() const {
  static const engine::Operations ops{
      engine::op("Showquitprompt", &QuitPrompt::Showquitprompt),
      engine::op("Closequitprompt", &QuitPrompt::Closequitprompt),
      engine::op("Quitgame", &QuitPrompt::Quitgame),
      engine::op("Disablenow", &QuitPrompt::Disablenow),
  };
  return ops;
}

void QuitPrompt::onCreate() {
  Obj = this;
  hidePage();
}

void QuitPrompt::Showquitprompt() { pageUp(); }

// Hidden at once: the main menu below never left, so there is nothing to hand over to.
void QuitPrompt::Closequitprompt() { hidePage(); }

void QuitPrompt::Quitgame() {
  engine::Log::info("quit from the menu");
  world().requestQuit();
}

void QuitPrompt::Disablenow() { hidePage(); }
