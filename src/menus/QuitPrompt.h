#pragma once

#include "menus/PageBase.h"

// The main menu's "quit the game?" question, opened by Escape (the main menu's back) and by
// nothing else yet. Yes ends the program; no, or Escape again, closes it.
class QuitPrompt : public PageBase {
 public:
  static inline engine::Ref<QuitPrompt> Obj;

  void Showquitprompt();
  void Closequitprompt();
  void Quitgame();
  void Disablenow();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "QuitPrompt"; }

 protected:
  void onCreate() override;
};
