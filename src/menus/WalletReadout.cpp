/*
 * Reads the stored coin balance after each frame and rewrites the label only when it differs from
 * shown_; enabling forces a write.
 */
#include "menus/WalletReadout.h"

#include <string>

#include "menus/Upgradepage.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void WalletReadout::onEnable() { refresh(true); }

void WalletReadout::onAfterFrame() { refresh(false); }

void WalletReadout::refresh(bool always) {
  const int cash = Upgradepage::CheckCash();
  if (!always && shown_ == cash) return;
  shown_ = cash;
  if (auto* text = gameObject().getComponent<engine::Text>()) text->setText(std::to_string(cash));
}
