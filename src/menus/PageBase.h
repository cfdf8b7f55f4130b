#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
}

// What every menu page shares. A page arrives by showing its object and firing "Setin" on
// its animator; it leaves by firing "Setout", showing the menu's fade overlay and hiding its
// object 1 s later (its "Disablenow"). Going to another page closes this one and calls the
// other page's opening operation by name 0.5 s later, so the two transitions overlap under
// the fade. Delayed calls run on hidden pages too, which is what lets a page open another.
// From its closing until it opens again the page takes no taps or keys (its focus scope is
// shut), so a page on its way out cannot start a second hand-over.
class PageBase : public engine::Component {
 public:
  static constexpr float kHandOver = 0.5f;  // closing this page -> opening the next
  static constexpr float kHideAfter = 1.0f;  // closing -> the page object hidden

  engine::Ref<engine::Animator> Setanim;  // triggers "Setin" and "Setout"

 protected:
  // Shows the page and plays its arrival.
  void pageUp();
  // Plays the leaving, then closes (closePopup).
  void pageDown();
  // The fade overlay now, "Disablenow" in 1 s.
  void closePopup();
  void hidePage();
  // Closes this page (pageDown) and opens `next` through its operation in 0.5 s; an absent
  // page is logged and skipped.
  void goTo(engine::Component* next, std::string_view operation);
  // Calls `operation` of `page` in `delay` s, if the page exists.
  static void openLater(engine::Component* page, std::string_view operation, float delay);

 private:
  void fire(std::string_view trigger);
  void takeInput(bool takes);
};
