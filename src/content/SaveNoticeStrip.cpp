#include "content/SaveNoticeStrip.h"

#include "content/MenuKit.h"
#include "menus/SaveNotice.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace content {

namespace {
constexpr float kHeight = 30.0f;
// A warning red, apart from the menus' palette so it never reads as a button.
constexpr engine::Vec4 kWarning{0.62f, 0.12f, 0.10f, 0.94f};
}  // namespace

SaveNotice& buildSaveNotice(engine::World& w, engine::GameObject& parent, engine::Vec2 anchor, engine::Vec2 offset,
                            float width) {
  engine::GameObject& holder = MenuKit::element(w, parent, "Save notice", anchor, offset, {width, kHeight});
  auto& notice = holder.addComponent<SaveNotice>();
  engine::GameObject& banner = MenuKit::layer(w, holder, "Save notice banner");
  MenuKit::fill(banner, kWarning);
  notice.Message = &MenuKit::caption(w, banner, "", 18.0f, false);
  notice.Banner = &banner;
  banner.setActive(false);
  return notice;
}

}  // namespace content
