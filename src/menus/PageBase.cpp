#include "menus/PageBase.h"

#include <string>

#include "menus/Menupage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Animator.h"
#include "platform/ui/FocusScope.h"

void PageBase::fire(std::string_view trigger) {
  if (engine::Animator* anim = Setanim.get(); anim && anim->isActiveAndEnabled()) anim->setTrigger(trigger);
}

void PageBase::pageUp() {
  // A page reopened before its hiding came due stays open.
  cancelInvoke("Disablenow");
  takeInput(true);
  gameObject().setActive(true);
  fire("Setin");
}

void PageBase::pageDown() {
  fire("Setout");
  closePopup();
}

void PageBase::closePopup() {
  // A page on its way out takes no more taps: one would open a second page beside the next.
  takeInput(false);
  Menupage::Showfadeobj();
  invoke("Disablenow", kHideAfter);
}

void PageBase::takeInput(bool takes) {
  if (auto* scope = gameObject().getComponent<engine::FocusScope>()) scope->setTakesInput(takes);
}

void PageBase::hidePage() { gameObject().setActive(false); }

void PageBase::goTo(engine::Component* next, std::string_view operation) {
  pageDown();
  openLater(next, operation, kHandOver);
}

void PageBase::openLater(engine::Component* page, std::string_view operation, float delay) {
  if (!page) {
    engine::Log::error("menu: no page for " + std::string(operation));
    return;
  }
  page->invoke(operation, delay);
}
