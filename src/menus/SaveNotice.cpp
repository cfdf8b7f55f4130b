/*
 * Polls the store's notice every frame but touches the widgets only when the text differs from
 * shown_, or on enabling, when they are written regardless.
 */
#include "menus/SaveNotice.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

void SaveNotice::onEnable() { refresh(true); }

void SaveNotice::onFrame() { refresh(false); }

void SaveNotice::refresh(bool always) {
  std::string notice = world().prefs().notice();
  if (!always && notice == shown_) return;
  shown_ = std::move(notice);
  if (Message) Message->setText(shown_);
  if (Banner) Banner->setActive(!shown_.empty());
}
