#pragma once

#include "menus/PageBase.h"

// The mode page: free ride (to the day-and-night page), missions, or a race against a
// computer rider (straight to the garage).
class Modeselectionpage : public PageBase {
 public:
  static inline engine::Ref<Modeselectionpage> Obj;

  // Opens the page and forgets the previous mode choice.
  void Modeselectionup();
  void ShowDayNightmodeselection();
  void ShowChallengeselection();
  // A race: night with chance 59/99, two-way traffic with chance 5/9, drawn at each press.
  void Multiplayerbuttonclick();
  void ShowMenunow();
  void ModeselectionDown();
  void Closepopup();
  void Disablenow();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "Modeselectionpage"; }

 protected:
  void onCreate() override;
};
