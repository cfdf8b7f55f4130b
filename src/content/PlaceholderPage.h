#pragma once

#include <string>

#include "platform/core/Component.h"

namespace content {

// Stands in for the menu and the ride until the real pages exist: logs that its scene is up
// and offers buttons to move between the scenes, so the runner and play scripts have
// something to drive.
class PlaceholderPage : public engine::Component {
 public:
  explicit PlaceholderPage(std::string sceneName) : sceneName_(std::move(sceneName)) {}

  void Playbuttonclicked();
  void Nextbuttonclicked();
  void Gotoscene();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "PlaceholderPage"; }

 protected:
  void onStart() override;

 private:
  std::string sceneName_;
};

}  // namespace content
