/*
 * Makes the menus' objects from two kinds of box: one of fixed size pinned to an anchor
 * (`element`) and one stretched over its parent (`layer`). Images, texts and buttons are added
 * onto these, and `card` is itself a `button`, so both share one way of binding a click. A page
 * takes three steps in order: `page` makes the object, the caller adds its component, and
 * `finishPage` adds the animator and the focus scope, whose back action needs that component. No
 * state is kept here.
 */
#include "content/MenuKit.h"

#include "platform/core/World.h"
#include "platform/tween/AnimationClip.h"
#include "platform/tween/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiElement.h"

namespace content::MenuKit {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

GameObject& element(engine::World& w, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 offset,
                    Vec2 size) {
  GameObject& o = w.createObject(name, &parent.transform());
  engine::UiElement::of(o).place(anchor, offset, size);
  return o;
}

GameObject& layer(engine::World& w, GameObject& parent, const std::string& name) {
  GameObject& o = w.createObject(name, &parent.transform());
  engine::UiElement::of(o).stretch();
  return o;
}

// Adds a fresh Image with each call, so call it once per object. The returned image can still be
// given a sprite or taken out of raycasts.
engine::Image& fill(GameObject& object, const Vec4& colour) {
  auto& image = object.addComponent<engine::Image>();
  image.setColour(colour);
  return image;
}

engine::Text& label(engine::World& w, GameObject& parent, const std::string& name, const std::string& text,
                    Vec2 anchor, Vec2 offset, Vec2 size, float fontSize, bool bold, engine::Text::HAlign align) {
  auto& t = element(w, parent, name, anchor, offset, size).addComponent<engine::Text>();
  t.setText(text);
  t.setFontSize(fontSize);
  t.setBold(bold);
  t.setAlignment(align, engine::Text::VAlign::Middle);
  return t;
}

engine::Text& caption(engine::World& w, GameObject& parent, const std::string& text, float fontSize, bool bold) {
  auto& t = layer(w, parent, parent.name() + " label").addComponent<engine::Text>();
  t.setText(text);
  t.setFontSize(fontSize);
  t.setBold(bold);
  t.setAlignment(engine::Text::HAlign::Centre, engine::Text::VAlign::Middle);
  return t;
}

engine::Button& button(engine::World& w, GameObject& parent, const std::string& name, const std::string& text,
                       Vec2 anchor, Vec2 offset, Vec2 size, const Vec4& colour, engine::Component& target,
                       const std::string& operation, std::optional<int> argument, float fontSize) {
  GameObject& o = element(w, parent, name, anchor, offset, size);
  fill(o, colour);
  auto& b = o.addComponent<engine::Button>();
  b.bind(engine::Button::Event::Click, target, operation, argument);
  if (!text.empty()) caption(w, o, text, fontSize);
  return b;
}

engine::Button& card(engine::World& w, GameObject& parent, const std::string& name, const std::string& title,
                     const std::string& line, Vec2 anchor, Vec2 offset, Vec2 size, const Vec4& stripe,
                     engine::Component& target, const std::string& operation, std::optional<int> argument) {
  // The empty text makes `button` skip its caption, leaving the middle free for the title and the
  // line.
  engine::Button& b = button(w, parent, name, "", anchor, offset, size, kCard, target, operation, argument);
  GameObject& o = b.gameObject();
  // Offsets count downwards from the top, so the stripe covers 6 to 18 units below the card's
  // upper edge, at its full width.
  GameObject& band = element(w, o, name + " stripe", {0.5f, 0.0f}, {0, 6}, {size.x, 12});
  // The stripe lies over the button's own image, so it must leave the pointer to the card beneath.
  fill(band, stripe).setRaycastTarget(false);
  label(w, o, name + " title", title, {0.5f, 0.5f}, {0, -size.y * 0.12f}, {size.x - 24, 60}, 40, true);
  label(w, o, name + " line", line, {0.5f, 0.5f}, {0, size.y * 0.22f}, {size.x - 36, 70}, 20, false)
      .setColour(kSoft);
  return b;
}

GameObject& page(engine::World& w, GameObject& canvas, const std::string& name) {
  return layer(w, canvas, name);
}

engine::Animator& finishPage(GameObject& page, engine::Component& component, const std::string& backOperation) {
  // Pages grow into place as they arrive and shrink a little as they leave: screen objects
  // move by scale, their position belongs to the layout.
  engine::AnimationClip in("Page in");
  in.offsetTrack(engine::AnimProperty::Scale,
                 {{0.0f, Vec3(0.92f, 0.92f, 1.0f), engine::Ease::BackOut}, {0.35f, Vec3(1.0f)}});
  engine::AnimationClip out("Page out");
  out.offsetTrack(engine::AnimProperty::Scale,
                  {{0.0f, Vec3(1.0f), engine::Ease::QuadIn}, {0.3f, Vec3(0.95f, 0.95f, 1.0f)}});
  auto& anim = page.addComponent<engine::Animator>();
  const std::string any(engine::Animator::kAnyState);
  anim.addState("Rest").addState("In", in, "Rest").addState("Out", out);
  // Both triggers start from any state, so a page can be told to leave while it is still arriving,
  // and the other way round.
  anim.addTransition(any, "In", "Setin").addTransition(any, "Out", "Setout");
  auto& scope = page.addComponent<engine::FocusScope>();
  if (!backOperation.empty()) scope.bindBack(component, backOperation);
  return anim;
}

void heading(engine::World& w, GameObject& page, const std::string& title, const std::string& subtitle) {
  // The title takes 70 to 150 units from the page's top and the subtitle 152 to 186, so page
  // content should start below that.
  label(w, page, page.name() + " heading", title, {0.5f, 0.0f}, {0, 70}, {900, 80}, 60, true);
  if (!subtitle.empty())
    label(w, page, page.name() + " subheading", subtitle, {0.5f, 0.0f}, {0, 152}, {900, 34}, 24, false)
        .setColour(kSoft);
}

}  // namespace content::MenuKit
