#include "menus/Disableit.h"

#include "platform/core/GameObject.h"

const engine::Operations& Disableit::operations() const {
  static const engine::Operations ops{engine::op("Disableitnow", &Disableit::Disableitnow)};
  return ops;
}

void Disableit::onEnable() {
  // A hide left over from an earlier showing must not cut this one short.
  cancelInvoke("Disableitnow");
  invoke("Disableitnow", Timedelay);
}

void Disableit::Disableitnow() { gameObject().setActive(false); }
