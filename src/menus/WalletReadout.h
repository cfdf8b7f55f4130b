#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Component.h"

// Keeps the text on its object showing the wallet as the store holds it. Coins arrive from
// many places while a page shows it (the rate and share prompts, a rewarded video, a purchase,
// the results' payout), so the figure follows the store after every frame rather than trusting
// each of them to refresh it. Store reads come from memory, so the check is cheap.
class WalletReadout : public engine::Component {
 public:
  std::string_view typeName() const override { return "WalletReadout"; }

 protected:
  void onEnable() override;
  void onAfterFrame() override;

 private:
  void refresh(bool always);

  std::optional<int> shown_;
};
