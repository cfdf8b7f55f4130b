/*
 * Advances the networks each frame and keeps a single ad page in step with whichever of them is
 * showing. The networks hold the truth about what is on screen; screen_ and screenNetwork_ only
 * follow it. Opening a page saves the time scale and volume that closing restores, so the two must
 * alternate.
 */
#include "platform/ads/AdService.h"

#include "platform/ads/AdScreen.h"
#include "platform/audio/Audio.h"
#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "platform/ui/UiSystem.h"

namespace engine::ads {

namespace {
constexpr std::uint64_t kDrawStream = 0xad5ad5ad5ULL;  // apart from the game's own draws
}

// The networks keep a reference to draws_, which is declared before them so that it is built first
// and destroyed last.
AdService::AdService(World& world, const AdSettings& settings, std::uint64_t seed)
    : world_(world), draws_(seed ^ kDrawStream) {
  // In the order of Index and AdSettings::kNames; position alone ties a style to its settings.
  const AdNetwork::Style styles[] = {AdNetwork::Style::AdMob, AdNetwork::Style::IronSource,
                                     AdNetwork::Style::Vantor};
  for (std::size_t i = 0; i < networks_.size(); ++i)
    networks_[i] = std::make_unique<AdNetwork>(styles[i], settings.networks[i], draws_);
}

AdService::~AdService() = default;

void AdService::applySettings(const AdSettings& settings) {
  for (std::size_t i = 0; i < networks_.size(); ++i) networks_[i]->setSettings(settings.networks[i]);
}

AdNetwork* AdService::showingNetwork() const {
  for (const auto& n : networks_)
    if (n->showing()) return n.get();
  return nullptr;
}

void AdService::closeByViewer() {
  if (AdNetwork* n = showingNetwork()) n->finishShowing(false);
}

std::shared_ptr<UiTexture> AdService::picture(const std::string& name) {
  auto it = pictures_.find(name);
  // Tests for an entry, not for a texture: a failed load is stored as nullptr, so it is neither
  // retried nor logged again.
  if (it != pictures_.end()) return it->second;
  std::string error;
  auto texture = UiTexture::load(dataPath("ads/" + name).string(), error);
  if (!texture) Log::error("ad picture " + name + ": " + error);
  return pictures_[name] = texture;
}

void AdService::frameBegin(World& world) {
  const double now = world.clock().unscaledTime();
  for (auto& n : networks_) n->advance(now);
  // The screen follows first, so the game hears of a closed ad with its time running again.
  AdNetwork* showing = showingNetwork();
  // If one network's ad ended and another's began since the last frame, the old page closes here
  // and the new one opens on the next line.
  if (screen_ && showing != screenNetwork_) closeScreen();
  if (showing && !screen_) openScreen(*showing);
  for (auto& n : networks_) n->setScreenBusy(showing && showing != n.get());
  // Last, because listeners may call show(); an ad begun there gets its page at the next frame
  // begin.
  for (auto& n : networks_) n->deliver(now);
}

void AdService::openScreen(AdNetwork& network) {
  const AdNetwork::Showing& s = *network.showing();
  GameObject& layer = UiSystem::of(world_).overlayLayer();
  screen_ = &AdScreen::build(world_, layer, *this, network.name(), s.kind, s.opened, s.length);
  screenNetwork_ = &network;
  // Read before the clock stops. Opening over an open page would save 0 and leave the game frozen
  // after the close, hence the !screen_ test in frameBegin().
  savedTimeScale_ = world_.clock().timeScale();
  world_.clock().setTimeScale(0.0f);
  if (auto* audio = world_.subsystem<Audio>()) {
    savedVolume_ = audio->masterVolume();
    audio->setMasterVolume(savedVolume_ * kDuckedVolume);
  }
}

void AdService::closeScreen() {
  if (screen_) world_.destroy(screen_->gameObject());
  screen_ = nullptr;
  screenNetwork_ = nullptr;
  world_.clock().setTimeScale(savedTimeScale_);
  if (auto* audio = world_.subsystem<Audio>()) audio->setMasterVolume(savedVolume_);
}

}  // namespace engine::ads
