#pragma once

#include <string_view>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Text;
class UiElement;
class World;
}  // namespace engine

namespace engine::ads {

class AdService;

// The page an ad plays on, full screen over the game. An interstitial is a promotion card
// (pictures of data/ads/) whose close button appears after a few seconds; a rewarded video
// is a short animated clip with a countdown and a close button from the start: closing it
// before the end earns nothing. It animates in unscaled time, since the game's time stands
// still behind it. The ad service makes and removes it.
class AdScreen : public Component {
 public:
  static constexpr double kCloseAfter = 3.0;  // seconds before an interstitial can be closed

  static AdScreen& build(World& world, GameObject& layer, AdService& service, std::string_view network,
                         AdKind kind, double opened, double length);

  void CloseAd();  // the close button
  AdKind kind() const { return kind_; }

  const Operations& operations() const override;
  std::string_view typeName() const override { return "AdScreen"; }

 protected:
  void onFrame() override;

 private:
  void buildInterstitial(World& world, GameObject& page, std::string_view network);
  void buildClip(World& world, GameObject& page);
  GameObject& closeButton(World& world, GameObject& page);

  AdService* service_ = nullptr;
  AdKind kind_ = AdKind::Interstitial;
  double opened_ = 0.0;
  double length_ = 0.0;
  Ref<GameObject> close_;
  Ref<Text> countdown_;
  Ref<UiElement> bike_;
  Ref<UiElement> card_;
  std::vector<Ref<UiElement>> dashes_;
};

}  // namespace engine::ads
