#pragma once

#include "platform/core/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

class SaveNotice;

namespace content {

// The strip that says progress cannot be saved: a holder pinned at `anchor` of `parent`
// (`offset` from there) carrying the SaveNotice, and its banner, hidden while all is well.
SaveNotice& buildSaveNotice(engine::World& w, engine::GameObject& parent, engine::Vec2 anchor, engine::Vec2 offset,
                            float width);

}  // namespace content
