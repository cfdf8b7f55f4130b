/*
 * Flattens the canvases into one list of nodes in draw order, which hit tests walk backwards and
 * Tab order and drawing walk forwards. layout() fills it canvas by canvas, each followed by its
 * subtree, and sets inputFloor_, the index where input searches stop. When it can draw, a frame
 * lays out, dispatches the queued events, then lays out again before building the mesh, since
 * handlers may have changed the tree. Nodes are raw pointers renewed by each layout, while the
 * canvas list, the focus and the pointer owners are held as Ref and tested before use.
 */
#include "platform/ui/UiSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiRenderer.h"

namespace engine {

namespace {

// Derived types match too, through dynamic_cast. The first live, enabled match in component order
// wins.
template <class T>
T* enabledComponent(const GameObject& o) {
  for (const auto& c : o.components())
    if (!c->destroyed() && c->enabled())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

// An enabled graphic that is a raycast target counts although it is no control; that is how a
// plain panel keeps touches from what lies behind it.
bool catchesPointer(const GameObject& o) {
  for (const auto& c : o.components()) {
    if (c->destroyed() || !c->enabled()) continue;
    if (dynamic_cast<const Selectable*>(c.get())) return true;
    if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget()) return true;
  }
  return false;
}

// The control a press on `o` belongs to: its own, or the nearest one above it.
Selectable* controlFor(GameObject& o) {
  for (Transform* t = &o.transform(); t; t = t->parent()) {
    GameObject& g = t->gameObject();
    if (auto* s = enabledComponent<Selectable>(g)) return s;
    // Tested after the object's own control, so a control on the canvas object still counts, but a
    // press inside a nested canvas does not climb to a control of the canvas around it.
    if (g.getComponent<Canvas>()) break;
  }
  return nullptr;
}

// A screen point in the space `m` maps from; most elements are neither turned nor flipped, and
// need no inverse.
Vec2 toLocal(const UiMatrix& m, const Vec2& p) {
  // The matrix is column-major: m[2] holds the translation, m[0][1] and m[1][0] the turn. With
  // scale 2 and translation (10, 20), screen point (30, 60) becomes (10, 20). A zero scale is kept
  // off this path, as it would divide by zero.
  if (m[0][1] == 0.0f && m[1][0] == 0.0f && m[0][0] != 0.0f && m[1][1] != 0.0f)
    return {(p.x - m[2][0]) / m[0][0], (p.y - m[2][1]) / m[1][1]};
  return applyMatrix(glm::inverse(m), p);
}

// Turns and scales about `pivot`, as the object's Transform asks (rotation about the axis
// facing the viewer; counterclockwise on screen for positive angles).
UiMatrix localMatrix(const Transform& t, const Vec2& pivot) {
  const Vec3 s = t.localScale();
  // The angle is read from where the rotation sends the x axis: a quarter turn about z gives (0,
  // 1, 0), and atan2(1, 0) is 90 degrees.
  const Vec3 x = t.localRotation() * Vec3(1.0f, 0.0f, 0.0f);
  const float angle = std::atan2(x.y, x.x);
  if (s.x == 1.0f && s.y == 1.0f && angle == 0.0f) return UiMatrix(1.0f);
  const float c = std::cos(angle), n = std::sin(angle);
  const UiMatrix toPivot(1, 0, 0, 0, 1, 0, -pivot.x, -pivot.y, 1);
  const UiMatrix scale(s.x, 0, 0, 0, s.y, 0, 0, 0, 1);
  // The sine's signs are swapped from the usual form because y grows downwards: at 90 degrees (1,
  // 0) goes to (0, -1), which is up on the screen.
  const UiMatrix turn(c, -n, 0, n, c, 0, 0, 0, 1);
  const UiMatrix back(1, 0, 0, 0, 1, 0, pivot.x, pivot.y, 1);
  // Applied from right to left, so the scale acts along the element's own axes before the turn,
  // and the pivot maps to itself.
  return back * turn * scale * toPivot;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {}
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::of(World& world) {
  if (auto* ui = world.subsystem<UiSystem>()) return *ui;
  return world.addSubsystem<UiSystem>(world);
}

GameObject& UiSystem::overlayLayer() {
  if (GameObject* o = overlay_.get()) return *o;
  GameObject& o = world_.createObject("Overlay layer");
  o.setSurvivesSceneLoads(true);
  auto& canvas = o.addComponent<Canvas>();
  canvas.setSortOrder(Canvas::kOverlaySortOrder);
  canvas.setModal(true);
  overlay_ = &o;
  return o;
}

// Removing first prevents a double entry. A canvas added again moves to the end of the list, and
// so above others of the same sort order.
void UiSystem::addCanvas(Canvas& canvas) {
  removeCanvas(canvas);
  canvases_.emplace_back(&canvas);
  layoutDirty_ = true;
}

// Also sweeps out references whose canvas is gone.
void UiSystem::removeCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
  layoutDirty_ = true;
}

// --- layout ---

void UiSystem::layout() {
  // The flag and the stamps are taken before the walk, so a change counted while it runs leaves
  // laidOutVersion_ behind and the layout shows as stale.
  layoutDirty_ = false;
  laidOutFrame_ = world_.clock().frameCount();
  laidOutScreen_ = input_.screenSize();
  laidOutVersion_ = world_.layoutVersion();
  sorted_.clear();
  for (const Ref<Canvas>& c : canvases_)
    if (Canvas* canvas = c.get(); canvas && canvas->isActiveAndEnabled()) sorted_.push_back(canvas);
  // In sort order, ties as listed: an insertion sort, as std::stable_sort would allocate a
  // buffer at every layout (and the canvases are few).
  for (std::size_t i = 1; i < sorted_.size(); ++i) {
    Canvas* canvas = sorted_[i];
    std::size_t j = i;
    // The strict comparison keeps ties in list order: sort orders 5, 0, 5 become 0, 5, 5 with the
    // first 5 still ahead.
    for (; j > 0 && canvas->sortOrder() < sorted_[j - 1]->sortOrder(); --j) sorted_[j] = sorted_[j - 1];
    sorted_[j] = canvas;
  }
  nodes_.clear();
  inputFloor_ = 0;
  for (Canvas* canvas : sorted_) {
    // The last blocking canvas wins, being the top-most. The index is taken before the canvas's
    // own node is added: after three nodes the floor is 3, and the canvas itself can still be
    // touched.
    if (canvas->blocking()) inputFloor_ = nodes_.size();
    const float s = canvas->scaleFactor();
    const UiRect rect = canvas->rect();
    const UiMatrix m(s, 0, 0, 0, s, 0, 0, 0, 1);
    canvas->setLastLayout(rect, m);
    nodes_.push_back({&canvas->gameObject(), rect, m});
    visit(canvas->gameObject(), rect, m);
  }
}

// Parents are listed before their children and siblings in tree order, so a higher index is drawn
// later. An inactive object drops its whole subtree; one without a UiElement hands its parent's
// rectangle and matrix on unchanged.
void UiSystem::visit(GameObject& parent, const UiRect& parentRect, const UiMatrix& parentMatrix) {
  for (Transform* t : parent.transform().children()) {
    GameObject& o = t->gameObject();
    if (!o.activeInHierarchy()) continue;
    UiElement* e = o.getComponent<UiElement>();
    if (e && e->isCanvas()) continue;  // a nested canvas is a root
    Selectable* control = e ? e->control() : o.getComponent<Selectable>();
    UiRect rect = parentRect;
    UiMatrix m = parentMatrix;
    if (e) {
      rect = e->layout(parentRect);
      // The rectangle stays unturned and only the matrix carries turn and scale. Multiplying on
      // the right makes children inherit them.
      m = parentMatrix * localMatrix(*t, rect.at(e->pivot()));
      e->setLastLayout(rect, m);
    }
    nodes_.push_back({&o, rect, m, control});
    visit(o, rect, m);
  }
}

// --- pointer ---

const Canvas* UiSystem::coveredBy(const GameObject& object) const {
  const Canvas* own = nullptr;
  for (const Transform* t = &object.transform(); t && !own; t = t->parent())
    own = t->gameObject().getComponent<Canvas>();
  if (!own || !own->isActiveAndEnabled()) return nullptr;
  // Canvases draw in sort order, ties in the order they were enabled (this list's order).
  bool afterOwn = false;
  for (const Ref<Canvas>& ref : canvases_) {
    const Canvas* c = ref.get();
    if (c == own) {
      afterOwn = true;
      continue;
    }
    if (!c || !c->isActiveAndEnabled()) continue;
    const bool above =
        c->sortOrder() > own->sortOrder() || (c->sortOrder() == own->sortOrder() && afterOwn);
    // The first match in list order is returned, which need not be the top-most of several.
    if (above && c->blocking()) return c;
  }
  return nullptr;
}

Selectable* UiSystem::selectableAt(const Vec2& screen) {
  ensureLayout();
  GameObject* top = touchedAt(screen);
  return top ? controlFor(*top) : nullptr;
}

GameObject* UiSystem::touchedAt(const Vec2& screen) const {
  // The test comes before the decrement: with 7 nodes and a floor of 3 this visits 6, 5, 4, 3, and
  // the unsigned index does not wrap when the floor is 0.
  for (std::size_t i = nodes_.size(); i-- > inputFloor_;) {
    const Node& n = nodes_[i];
    // Where the point falls is cheaper to learn than whether the object takes touches.
    if (!n.rect.contains(toLocal(n.matrix, screen))) continue;
    if (!catchesPointer(*n.object)) continue;
    if (FocusScope::shut(*n.object)) continue;  // a leaving page: the touch goes through
    return n.object;
  }
  return nullptr;
}

void UiSystem::layoutIfStale() {
  if (layoutDirty_ || laidOutFrame_ != world_.clock().frameCount() || world_.layoutVersion() != laidOutVersion_ ||
      input_.screenSize() != laidOutScreen_)
    layout();
}

bool UiSystem::reaches(const Selectable& control) {
  layoutIfStale();
  const GameObject& own = control.gameObject();
  const UiRect screen{0.0f, 0.0f, laidOutScreen_.x, laidOutScreen_.y};
  for (std::size_t i = inputFloor_; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    if (n.object != &own) continue;
    if (n.rect.empty()) return false;
    const Vec2 c = n.rect.centre();
    const Vec2 q = 0.25f * n.rect.size();
    // For a 100 by 40 control at the origin these are (50, 20), (25, 10), (75, 10), (75, 30) and
    // (25, 30). One point that gets through is enough, so a partly covered control still counts as
    // reachable.
    for (const Vec2 local : {c, c - q, Vec2(c.x + q.x, c.y - q.y), c + q, Vec2(c.x - q.x, c.y + q.y)}) {
      const Vec2 at = applyMatrix(n.matrix, local);
      if (!screen.contains(at)) continue;
      GameObject* top = touchedAt(at);
      if (top && controlFor(*top) == &control) return true;
    }
    return false;
  }
  return false;  // not laid out: hidden, or under a blocking canvas
}

void UiSystem::pointerDown(int pointer, const Vec2& at) {
  Selectable* hit = selectableAt(at);
  // Focus moves before the control hears of the press. A press on nothing, on an unusable control
  // or on one that does not focus on press clears it.
  setFocus(hit && hit->usable() && hit->focusOnPress() ? hit : nullptr);
  if (!hit || !hit->usable()) return;
  // A pointer that went down twice without an up (a lost event) lets go of the old control.
  std::erase_if(pointerOwners_, [&](const auto& p) { return p.first == pointer; });
  // From here the control owns the pointer: drags and the release go to it even when the pointer
  // has left it.
  pointerOwners_.emplace_back(pointer, Ref<Selectable>(hit));
  hit->pointerDown(pointer, at);
  // The handler may have shown or hidden things, so the next event of the same batch must search a
  // new layout.
  layoutDirty_ = true;
}

void UiSystem::pointerUp(int pointer, const Vec2& at) {
  auto it = std::find_if(pointerOwners_.begin(), pointerOwners_.end(),
                         [&](const auto& p) { return p.first == pointer; });
  if (it == pointerOwners_.end()) return;
  // A copy, because erasing the entry invalidates `it`.
  const Ref<Selectable> owner = it->second;
  pointerOwners_.erase(it);
  if (Selectable* s = owner.get()) {
    // False as well when something else now covers the control at the release point.
    const bool inside = selectableAt(at) == s;
    s->pointerUp(pointer, at, inside);
    layoutDirty_ = true;
  }
}

// --- keyboard ---

void UiSystem::setFocus(Selectable* selectable) {
  Selectable* old = focus_.get();
  if (old == selectable) return;
  // Set before focusLost() runs, so that handler sees the new focus, and a setFocus() made inside
  // it is not overwritten afterwards.
  focus_ = selectable;
  if (old) old->focusLost();
}

// Searching backwards finds the scope drawn last, so an inner scope wins over the one around it.
// `scopeObject` is written only on success.
FocusScope* UiSystem::topScope(GameObject** scopeObject) {
  for (std::size_t i = nodes_.size(); i-- > inputFloor_;)
    if (auto* scope = enabledComponent<FocusScope>(*nodes_[i].object); scope && !FocusScope::shut(*nodes_[i].object)) {
      *scopeObject = nodes_[i].object;
      return scope;
    }
  return nullptr;
}

// Fills candidates_ in draw order, which makes it the Tab order. Without a scope, the nodes from
// inputFloor_ up all take part.
void UiSystem::gatherCandidates() {
  ensureLayout();
  candidates_.clear();
  GameObject* scopeObject = nullptr;
  const bool scoped = topScope(&scopeObject) != nullptr;
  for (std::size_t i = inputFloor_; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    if (scoped && n.object != scopeObject && !n.object->transform().isChildOf(scopeObject->transform())) continue;
    if (n.rect.empty() || (n.selectable && FocusScope::shut(*n.object))) continue;
    for (const auto& c : n.object->components())
      if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->usable())
        candidates_.push_back({s, applyMatrix(n.matrix, n.rect.centre())});
  }
}

// Also -1 when the focus lies outside the current scope; key() then acts as if nothing were
// focused.
int UiSystem::candidateIndex(const Selectable* s) const {
  for (std::size_t i = 0; i < candidates_.size(); ++i)
    if (candidates_[i].selectable == s) return static_cast<int>(i);
  return -1;
}

// `from` must be a valid index into candidates_, and `direction` a unit vector along an axis.
// Returns nullptr when nothing lies that way.
Selectable* UiSystem::nearestInDirection(int from, const Vec2& direction) const {
  const Vec2 origin = candidates_[static_cast<std::size_t>(from)].centre;
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Candidate& c : candidates_) {
    const Vec2 d = c.centre - origin;
    const float ahead = glm::dot(d, direction);
    // Drops the starting control itself, at distance 0, and those level with it to within half a
    // pixel.
    if (ahead <= 0.5f) continue;
    // Straight ahead beats a nearer control off to the side.
    const float aside = std::abs(d.x * direction.y - d.y * direction.x);
    // Going right, a control at (100, 0) scores 100 and one at (60, 30) scores 60 + 2 * 30 = 120,
    // so the farther one wins. On equal scores the earlier in draw order is kept.
    const float score = ahead + 2.0f * aside;
    if (score < bestScore) {
      bestScore = score;
      best = c.selectable;
    }
  }
  return best;
}

void UiSystem::key(UiInput::NavKey key, bool shift) {
  using K = UiInput::NavKey;
  if (Selectable* f = focus_.get(); f && FocusScope::shut(f->gameObject())) setFocus(nullptr);
  // The focused control is offered the key first; returning true keeps it from moving the focus,
  // submitting or going back.
  if (Selectable* f = focus_.get(); f && f->usable() && f->navKey(key)) {
    layoutDirty_ = true;
    return;
  }
  gatherCandidates();
  const int at = candidateIndex(focus_.get());
  const int count = static_cast<int>(candidates_.size());
  auto focusIndex = [&](int i) { setFocus(candidates_[static_cast<std::size_t>(i)].selectable); };
  switch (key) {
    case K::Tab:
      if (count == 0) break;
      if (at < 0) {
        focusIndex(shift ? count - 1 : 0);
      } else {
        // Adding count - 1 steps back without going negative: with 4 controls, Shift+Tab on the
        // first gives (0 + 3) % 4 = 3, the last.
        focusIndex((at + (shift ? count - 1 : 1)) % count);
      }
      break;
    case K::Left:
    case K::Right:
    case K::Up:
    case K::Down: {
      if (count == 0) break;
      if (at < 0) {
        focusIndex(0);
        break;
      }
      const Vec2 dir = key == K::Left ? Vec2(-1, 0) : key == K::Right ? Vec2(1, 0) : key == K::Up ? Vec2(0, -1) : Vec2(0, 1);
      if (Selectable* next = nearestInDirection(at, dir)) setFocus(next);
      break;
    }
    case K::Return:
      // The focus must be among the candidates, so Return does not submit a control outside the
      // top scope.
      if (at >= 0) {
        candidates_[static_cast<std::size_t>(at)].selectable->submit();
      } else if (count > 0) {
        focusIndex(0);
      }
      break;
    case K::Escape: {
      GameObject* scopeObject = nullptr;
      if (FocusScope* scope = topScope(&scopeObject); scope && scope->hasBack()) scope->back();
      break;
    }
    case K::Backspace: break;
  }
  layoutDirty_ = true;
}

// --- events ---

void UiSystem::dispatch(const UiInput::Event& e) {
  using Kind = UiInput::Event::Kind;
  switch (e.kind) {
    case Kind::PointerDown: pointerDown(e.pointer, e.position); break;
    case Kind::PointerUp: pointerUp(e.pointer, e.position); break;
    case Kind::PointerMove:
      // Follows the owner recorded at the press, not what is under the pointer now, so a drag
      // needs no hit test.
      for (const auto& [pointer, owner] : pointerOwners_)
        if (pointer == e.pointer && owner) owner->pointerDrag(pointer, e.position);
      break;
    case Kind::Text:
      if (Selectable* f = focus_.get(); f && f->wantsText()) f->textInput(e.text);
      break;
    case Kind::Key: key(e.key, e.shift); break;
  }
}

void UiSystem::processInput() {
  input_.takeEvents(events_);
  for (const UiInput::Event& e : events_) dispatch(e);
  std::erase_if(pointerOwners_, [](const auto& p) { return !p.second; });
  // Done once after the whole batch, so focus passing from one text field to another does not
  // switch text input off and on.
  syncTextInput();
}

void UiSystem::syncTextInput() {
  Selectable* f = focus_.get();
  const bool want = f && f->wantsText();
  if (want == textInputOn_) return;
  textInputOn_ = want;
  // Shows the on-screen keyboard on a phone; the desktop takes text either way.
  if (SDL_WasInit(SDL_INIT_VIDEO)) want ? SDL_StartTextInput() : SDL_StopTextInput();
}

// --- fonts ---

UiFont* UiSystem::font(bool bold, int pixelSize) {
  // Sizes below 1 share the entry for 1.
  const auto key = std::make_pair(bold, std::max(pixelSize, 1));
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();
  std::string error;
  auto font = UiFont::open(UiFont::facePath(bold), key.second, error, glyphPages_);
  if (!font) Log::error("UI text cannot be drawn: " + error);  // once per face and size: the null is cached
  return fonts_.emplace(key, std::move(font)).first->second.get();
}

float UiSystem::pixelsPerUnit(const Component& component) const {
  // The nearest element that has a canvas decides; elements without one are passed over.
  for (const Transform* t = &component.transform(); t; t = t->parent())
    if (auto* e = t->gameObject().getComponent<UiElement>())
      if (Canvas* c = e->canvas()) return c->scaleFactor();
  return 0.0f;
}

// --- frame ---

void UiSystem::refreshScreenFromContext() {
  // Without a context the size set through setScreenSize() stands.
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_GL_GetCurrentContext()) return;
  int width = 0, height = 0;
  if (Window::currentDrawableSize(width, height))
    input_.setScreenSize({static_cast<float>(width), static_cast<float>(height)});
}

void UiSystem::frameBegin(World& world) {
  refreshScreenFromContext();
  // Headless with nothing to route and nothing added, removed or shown, last frame's layout
  // still lists the right objects, and a layout per frame is most of the UI's cost there.
  // A new screen size (a full-screen switch, a resized window) lays out again at once.
  if (canDraw() || input_.hasEvents() || world.layoutVersion() != laidOutVersion_ ||
      input_.screenSize() != laidOutScreen_)
    layout();
  // Runs even when the layout was skipped, as it also drops pointer owners whose control is gone
  // and keeps text input in step with the focus.
  processInput();
}

bool UiSystem::canDraw() const { return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GL_GetCurrentContext(); }

void UiSystem::refreshLooks() {
  Selectable* f = focus_.get();
  for (const Node& n : nodes_)
    if (n.selectable && !n.selectable->destroyed()) n.selectable->refreshLook(n.selectable == f);
}

void UiSystem::buildMesh() {
  // Handlers may have changed the tree since the last layout. The looks come next, before the
  // graphics turn into triangles, so that the mesh shows this frame's state.
  layout();
  refreshLooks();
  mesh_.clear();
  // Starts at 0, not at inputFloor_: canvases behind a blocking one take no input but are still
  // drawn.
  for (const Node& n : nodes_) {
    for (const auto& c : n.object->components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) g->build(mesh_, n.rect, n.matrix, *this);
  }
  meshStale_ = false;
}

// The reference is to the one shared mesh, which the next build overwrites.
const UiMesh& UiSystem::mesh() {
  if (meshStale_) buildMesh();
  return mesh_;
}

void UiSystem::frameEnd(World& world) {
  refreshScreenFromContext();
  if (!canDraw()) {
    // Nothing to draw on: keep the controls' looks current and build triangles only if asked.
    if (world.layoutVersion() != laidOutVersion_ || input_.screenSize() != laidOutScreen_) layout();
    if (world.drawn()) refreshLooks();  // tints are only seen
    // The first mesh() call after this frame builds the triangles; further calls reuse them.
    meshStale_ = true;
    return;
  }
  buildMesh();
  // Made at the first frame that can draw, so a headless run creates none.
  if (!renderer_) renderer_ = std::make_unique<UiRenderer>();
  const Vec2 size = screenSize();
  renderer_->draw(mesh_, static_cast<int>(size.x), static_cast<int>(size.y));
}

}  // namespace engine
