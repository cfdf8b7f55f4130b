#pragma once

#include <vector>

#include "menus/PageBase.h"

namespace engine {
class GameObject;
class ScrollBar;
}  // namespace engine

// The mission page: fifteen mission buttons, a lock over each mission not yet open, and a
// scroll bar that starts at the newest open mission.
class Missionselectionpage : public PageBase {
 public:
  static inline engine::Ref<Missionselectionpage> Obj;
  static constexpr int kMissionCount = 15;

  engine::Ref<engine::GameObject> Levelscontainer;
  engine::Ref<engine::GameObject> Unlockallchallenges;  // carries Checkunlockbutton
  std::vector<engine::Ref<engine::GameObject>> Totallocks;  // entry i over mission button i
  engine::Ref<engine::ScrollBar> _scrollrectref;

  void Missionselectionup();
  // Hides the lock of every open mission; locks are never shown again by code.
  void CheckAllLevels();
  // Number is 0-based. An open mission sets the mission flags and goes to the garage; a
  // locked one changes no flag and asks the store for the all-missions product.
  void Challengeclicked(int Number);
  void ShowUpgradepage();
  void ShowMenunow();
  void Showmodenow();
  void MissionselectionDown();
  void Closepopup();
  void Disablenow();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "Missionselectionpage"; }

 protected:
  void onCreate() override;
};
