#pragma once

#include "menus/PageBase.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// The main menu page. Its static mode flags tell the ride scene what kind of ride to run;
// they live for the whole run of the program, start false and are never stored.
// Created with the menu scene: it makes the missing progress keys, and before its first
// frame either starts the run's first menu or reopens the page the last ride came from.
class Menupage : public PageBase {
 public:
  static inline engine::Ref<Menupage> Obj;

  static inline bool Isstarted = false;
  static inline bool Checkistwoway = false;
  static inline bool Missionmode = false;
  static inline bool Nightmode = false;
  static inline bool IsMultiplayer = false;
  static inline bool IsFromChallengespage = false;
  static inline bool IsFromDayNightmodepage = false;

  engine::Ref<engine::GameObject> Fadeobj;          // full-screen fade overlay; hides itself
  engine::Ref<engine::GameObject> AudiosourceMenu;  // carries the menu music, if any
  engine::Ref<engine::Image> Bgimage;               // the menu background
  engine::Sprite Fullimg;
  engine::Sprite Blurimg;
  engine::Ref<engine::GameObject> Loadingset;
  engine::Ref<engine::GameObject> menuCar;
  engine::Ref<engine::GameObject> playBtn;

  // Clears the flags that say where a ride comes from and what kind it is (not the day or
  // night and traffic choices, which every mode sets itself). Every button that picks a
  // mode starts here, so a flag left from an earlier choice never leaks into the next ride.
  static void Clearmodeflags();

  void Menupageup();
  void MenupageDown();
  void Closepopup();
  void Disablenow();
  void ShowModesNow();
  // Opens settings over whichever of the main menu and the mode page is showing, closing it.
  void ShowSettingsnow();
  void ShowUpgradenow();
  void ShowChallengespage();
  void ShowDayNightmodepage();
  void Showachievements();
  void Showleaderboard();
  static void Showfadeobj();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "Menupage"; }

 protected:
  void onCreate() override;
  void onStart() override;
};
