#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/ui/GlyphPages.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;
class FocusScope;
class Selectable;
class UiFont;
class UiRenderer;

// The world's UI: lays out every active canvas, routes input to its controls and draws it.
//   frameBegin: lays the screen out, then hands the UiInput events queued since the last
//               frame to the controls, in order (so handlers run before any component's frame);
//   frameEnd:   lays out again, tints controls for their state, builds the triangles of the
//               frame (headless, only when mesh() is asked for) and, when a GL context is current, draws them
//               over whatever the 3D pass drew. Add it after the 3D renderer's subsystem.
// Pointer input goes to the top-most control under the pointer: canvases in reverse sort
// order, objects later in the tree above earlier ones, and nothing below a blocking modal
// canvas or below a graphic that is a raycast target. Keyboard focus: Tab (Shift+Tab) steps
// through the usable controls of the top-most active FocusScope in draw order, the arrows move
// to the nearest control in their direction, Return submits the focused control (the first
// key with nothing focused only focuses the first control), Escape calls the scope's back.
// Made on demand by the first canvas (of()); a runner makes it at start-up instead, after the
// 3D renderer's subsystem, and hands input() to Window::setUiInput so the window feeds it.
class UiSystem : public Subsystem {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;

  static UiSystem& of(World& world);

  // The shared pop-up layer: a modal canvas at Canvas::kOverlaySortOrder on an object that
  // survives scene loads, made on first use. Ads, purchase dialogs and other pop-ups put
  // their panels under it; while one shows, nothing below takes input.
  GameObject& overlayLayer();

  UiInput& input() { return input_; }
  Vec2 screenSize() const { return input_.screenSize(); }
  void setScreenSize(const Vec2& pixels) { input_.setScreenSize(pixels); }

  // Processes the queued input at once, outside a frame (tests, tools).
  void processInput();

  Selectable* focused() const { return focus_.get(); }
  void setFocus(Selectable* selectable);
  // The control a press at this screen point would reach, or nullptr (nothing there, or
  // something that is not a control covers the point).
  Selectable* selectableAt(const Vec2& screen);
  // Whether a finger on the control would reach it now, as pointerDown finds controls: at its
  // centre or halfway from there to one of its corners, on the screen, the top-most thing that
  // takes touches is the control (or part of it), not a dim layer, a card or a page over it.
  // Lays the screen out first unless that was done this frame and nothing was shown or hidden
  // since, so it sees what the player sees even while headless frames skip their layouts.
  bool reaches(const Selectable& control);
  // The top-most object that takes touches at the screen point (what reaches() met there);
  // nullptr when nothing does. Uses the last layout.
  GameObject* touchedAt(const Vec2& screen) const;
  // The blocking canvas drawn above the object's own canvas that shows something, so that no
  // pointer or key reaches the object (a pop-up covers it); nullptr when none does. An object
  // under no canvas is never covered. Reads the canvases as they are now, not as last laid out.
  const Canvas* coveredBy(const GameObject& object) const;

  // The font for a text, cached by face and pixel size; nullptr when it cannot be opened.
  UiFont* font(bool bold, int pixelSize);
  // Screen pixels per canvas unit for a UI component (that of its canvas), 0 without one.
  float pixelsPerUnit(const Component& component) const;

  // The triangles of the current frame, built at frame end or, headless, on request.
  const UiMesh& mesh();
  void buildMesh();
  void refreshLooks();
  bool canDraw() const;

  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);

  void frameBegin(World& world) override;
  void frameEnd(World& world) override;

 private:
  struct Node {
    GameObject* object;
    UiRect rect;      // canvas units
    UiMatrix matrix;  // canvas units -> screen pixels
    Selectable* selectable = nullptr;  // the object's control, when it has one
  };
  struct Candidate {
    Selectable* selectable;
    Vec2 centre;  // screen pixels
  };

  void layout();
  void layoutIfStale();
  void ensureLayout() {
    if (layoutDirty_) layout();
  }
  void visit(GameObject& parent, const UiRect& parentRect, const UiMatrix& parentMatrix);
  void dispatch(const UiInput::Event& e);
  void pointerDown(int pointer, const Vec2& at);
  void pointerUp(int pointer, const Vec2& at);
  void key(UiInput::NavKey key, bool shift);
  FocusScope* topScope(GameObject** scopeObject);
  void gatherCandidates();
  int candidateIndex(const Selectable* s) const;
  Selectable* nearestInDirection(int from, const Vec2& direction) const;
  void syncTextInput();
  void refreshScreenFromContext();

  World& world_;
  Ref<GameObject> overlay_;
  UiInput input_;
  std::vector<UiInput::Event> events_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Canvas*> sorted_;
  std::vector<Node> nodes_;
  std::size_t inputFloor_ = 0;  // nodes below this index are behind a blocking canvas
  bool layoutDirty_ = true;
  std::vector<std::pair<int, Ref<Selectable>>> pointerOwners_;
  Ref<Selectable> focus_;
  std::vector<Candidate> candidates_;
  bool textInputOn_ = false;
  // Every font's glyphs in the same pages: the screen's text draws as one batch.
  std::shared_ptr<GlyphPages> glyphPages_ = std::make_shared<GlyphPages>();
  std::map<std::pair<bool, int>, std::unique_ptr<UiFont>> fonts_;
  UiMesh mesh_;
  bool meshStale_ = true;
  Vec2 laidOutScreen_{0.0f};  // the screen size of the last layout
  long long laidOutFrame_ = -1;  // the clock's frame of the last layout
  std::uint64_t laidOutVersion_ = ~std::uint64_t{0};  // the world's layout count at the last layout  // headless frames skip building it until someone asks
  std::unique_ptr<UiRenderer> renderer_;
};

}  // namespace engine
