#pragma once

#include "platform/core/Component.h"

// The main menu page. Its static mode flags tell the ride scene what kind of ride to run;
// they live for the whole run of the program, start false and are never stored.
class Menupage : public engine::Component {
 public:
  static inline bool Isstarted = false;
  static inline bool Checkistwoway = false;
  static inline bool Missionmode = false;
  static inline bool Nightmode = false;
  static inline bool IsMultiplayer = false;
  static inline bool IsFromChallengespage = false;
  static inline bool IsFromDayNightmodepage = false;

  std::string_view typeName() const override { return "Menupage"; }
};
