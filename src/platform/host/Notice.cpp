/*
 * Shows one-line notices on an overlay layer that is built on first use and found again by its
 * object's name. A request is displayed at once or queued behind the one on screen, and the frame
 * step replaces or hides that one when its time is up. The box's active flag is what tells these
 * steps whether a notice is showing.
 */
#include "platform/host/Notice.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"

namespace engine {

Notice& Notice::of(World& world) {
  if (GameObject* o = world.findObject("Notice layer"))
    if (auto* n = o->getComponent<Notice>()) return *n;
  GameObject& layer = world.createObject("Notice layer");
  layer.setSurvivesSceneLoads(true);
  // Not modal: a notice never blocks the page under it.
  layer.addComponent<Canvas>().setSortOrder(Canvas::kOverlaySortOrder + 10);
  auto& notice = layer.addComponent<Notice>();
  GameObject& box = world.createObject("Notice box", &layer.transform());
  UiElement::of(box).place({0.5f, 0.0f}, {0, 210}, {640, 60});
  auto& back = box.addComponent<Image>();
  back.setColour({0.08f, 0.08f, 0.1f, 0.88f});
  back.setRaycastTarget(false);
  GameObject& line = world.createObject("Notice text", &box.transform());
  UiElement::of(line).stretch();
  auto& text = line.addComponent<Text>();
  text.setFontSize(24);
  text.setAlignment(Text::HAlign::Centre, Text::VAlign::Middle);
  text.setColour({1, 1, 1, 1});
  notice.box_ = &box;
  notice.text_ = &text;
  // Starts hidden, so the first show finds nothing on screen and displays its text at once instead
  // of queueing it.
  box.setActive(false);
  return notice;
}

void Notice::show(World& world, std::string_view text) {
  Log::info("notice: " + std::string(text));
  Notice& n = of(world);
  if (n.box_ && n.box_->activeSelf()) n.queue_.emplace_back(text);
  else n.display(std::string(text));
}

void Notice::display(std::string text) {
  if (text_) text_->setText(std::move(text));
  if (box_) box_->setActive(true);
  // Shown at 10.0 s, a notice is due to go at 12.5 s.
  until_ = world().clock().unscaledTime() + kSeconds;
}

// Looks the layer up without creating it, so asking before the first notice gives 0 and builds
// nothing.
std::size_t Notice::waiting(World& world) {
  GameObject* o = world.findObject("Notice layer");
  Notice* n = o ? o->getComponent<Notice>() : nullptr;
  return n ? n->queue_.size() : 0;
}

std::string Notice::current(World& world) {
  GameObject* o = world.findObject("Notice layer");
  Notice* n = o ? o->getComponent<Notice>() : nullptr;
  return n && n->box_ && n->box_->activeSelf() && n->text_ ? n->text_->text() : std::string();
}

void Notice::onFrame() {
  if (!box_ || !box_->activeSelf() || world().clock().unscaledTime() < until_) return;
  if (queue_.empty()) {
    box_->setActive(false);
    return;
  }
  // The box stays active here, so the next notice follows in the same frame with its own full
  // time.
  display(std::move(queue_.front()));
  queue_.pop_front();
}

}  // namespace engine
