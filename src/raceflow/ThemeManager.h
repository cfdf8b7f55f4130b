#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderSettings.h"

class Themes;
class Trackpiece;

// Draws the ride's scenery theme when the ride scene is created, shows it, hands its road
// pieces to the road loop and applies its sky and fog.
class ThemeManager : public engine::Component {
 public:
  // Sky and fog of one theme; only the first entry of each list is used.
  struct MySkyBoxes {
    std::string name;
    std::vector<engine::SkyGradient> skyboxMat;
    std::vector<engine::Vec3> fogColor;
  };

  static inline engine::Ref<ThemeManager> _instance;

  std::vector<engine::Ref<Themes>> gameThemes;
  int randomThemeNum = 0;
  std::vector<Trackpiece*> activeThemePieces;
  std::vector<MySkyBoxes> skyBoxArr;

  void CheckSkyBox();

  std::string_view typeName() const override { return "ThemeManager"; }

 protected:
  void onCreate() override;
};
