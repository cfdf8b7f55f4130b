#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

// A testing aid for a scene: half a second after it starts it shows the launch counter and
// the three page-visit counters the purchase offers count with.
class Session_N_PageNav_CountDisplay : public engine::Component {
 public:
  engine::Ref<engine::Text> SessionCountTxt;
  engine::Ref<engine::Text> MenuNavTxt;
  engine::Ref<engine::Text> UpgradeNavTxt;
  engine::Ref<engine::Text> LevelsNavTxt;

  void ShowCounts();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "Session_N_PageNav_CountDisplay"; }

 protected:
  void onStart() override { invoke("ShowCounts", 0.5f); }
};
