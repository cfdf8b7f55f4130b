#include "menus/Disableit.h"

#include "platform/core/GameObject.h"

const engine::Operations& Disableit::operations() const {
  static const engine::Operations ops{engine::op("Disableitnow", &Disableit::Disableitnow)};
  return ops;
}

void Disableit::onEnable() {
  // Counted from the latest showing: a hiding left over from an earlier one would cut it short.
  cancelInvoke("Disableitnow");
  invoke("Disableitnow", Timedelay);
}

void Disableit::Disableitnow() { gameObject().setActive(false); }
