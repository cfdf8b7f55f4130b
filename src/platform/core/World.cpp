/*
 * Owns the game objects and drives their components through creation, enabling, starting, stepping
 * and destruction. tick() sets the order of a frame: starts, physics steps, frame steps, deferred
 * calls, routines, and last a requested scene load and the sweep. Destruction has two stages:
 * objects and components are marked at once, but freed in sweep(), so loops in progress keep valid
 * pointers. While a scene or template is being built, creation callbacks are held back until the
 * outermost build ends.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace engine {

namespace {
// Worlds nest: a new one becomes current and remembers the one before it, which its destructor
// puts back.
World* gCurrent = nullptr;
}

World::World() : previous_(gCurrent) {
  gCurrent = this;
  // Room is set aside up front so that the lists need not reallocate during play until they
  // outgrow these sizes.
  live_.reserve(4096);
  for (auto& list : stepLists_) list.reserve(4096);
  pendingStart_.reserve(1024);
  scheduler_.reserve(8192);
}

World::~World() {
  // Routines go first, while their owners still exist, because destroying a coroutine runs the
  // destructors of its locals.
  for (RoutineEntry& e : routines_) finishRoutine(e);
  routines_.clear();
  // Tear down like a final scene unload, so destruction callbacks see a consistent world.
  for (auto& o : objects_)
    if (!o->destroyed() && !o->parentObject()) destroy(*o);
  // These lists hold bare pointers to components, so they are emptied before the objects are
  // freed.
  live_.clear();
  for (auto& list : stepLists_) list.clear();
  pendingStart_.clear();
  objects_.clear();
  if (gCurrent == this) gCurrent = previous_;
}

// Needs a world to exist; currentOrNull() is for callers that cannot be sure.
World& World::current() { return *gCurrent; }
World* World::currentOrNull() { return gCurrent; }

Prefs& World::prefs() {
  // Without a store set beforehand, the first use creates one in memory.
  if (!prefs_) prefs_ = Prefs::inMemory();
  return *prefs_;
}

void World::setPrefs(std::unique_ptr<Prefs> prefs) { prefs_ = std::move(prefs); }

// ---------------------------------------------------------------- objects and components

GameObject& World::createObject(std::string name, Transform* parent) {
  structureChanged();
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  // The pose is not kept, so the new object's local values count as relative to the parent.
  if (parent) o.transform().setParent(parent, false);
  return o;
}

void World::componentAttached(Component& c) {
  structureChanged(*c.object_);
  live_.push_back(&c);
  refreshComponent(c);
}

// Brings a component in line with its flags and its object's active state. onCreate runs once,
// when the object is first active; onEnable and onDisable run when the combined state flips. A
// repeat call with nothing changed has no effect.
void World::refreshComponent(Component& c) {
  if (c.destroyed_) return;
  GameObject& o = *c.object_;
  if (!c.created_ && o.activeInHierarchy()) {
    // Inside a build the component is queued, at most once, so that onCreate finds the whole scene
    // or template in place.
    if (buildDepth_ > 0) {
      if (std::find(pendingCreate_.begin(), pendingCreate_.end(), &c) == pendingCreate_.end())
        pendingCreate_.push_back(&c);
      return;
    }
    c.created_ = true;
    c.onCreate();
    // onCreate may have destroyed this very component.
    if (c.destroyed_) return;
  }
  const bool should = c.created_ && c.enabled_ && o.activeInHierarchy();
  if (should == c.activeAndEnabled_) return;
  // Stored before the callbacks, so a nested refresh from onEnable or onDisable sees the new state
  // and does not repeat them.
  c.activeAndEnabled_ = should;
  structureChanged(o);
  // Only components that can start wait for it, so hidden scenery costs no frame time.
  if (should && !c.started_ && !c.awaitingStart_) {
    // The flag keeps a component that is switched off and on again before its start from being
    // queued twice.
    c.awaitingStart_ = true;
    pendingStart_.push_back(&c);
  }
  if (should) {
    c.onEnable();
  } else {
    c.onDisable();
  }
}

void World::endBuild() {
  if (--buildDepth_ > 0) return;
  // Creation callbacks may instantiate more templates; those flush on their own.
  std::vector<Component*> batch;
  // Swapped out because a callback may begin a build of its own, which would otherwise change the
  // list being walked.
  batch.swap(pendingCreate_);
  for (Component* c : batch) refreshComponent(*c);
}

// The order matters: onDisable still sees a living component, whereas weak handles already read
// null when onDestroy runs. onDestroy is skipped if onCreate never ran. The memory stays until
// sweep().
void World::destroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  if (c.activeAndEnabled_) {
    c.activeAndEnabled_ = false;
    c.onDisable();
  }
  c.destroyed_ = true;
  c.markDestroyed();
  structureChanged(*c.object_);
  if (c.created_) c.onDestroy();
  needsSweep_ = true;
}

void World::destroy(Component& component) { destroyComponentNow(component); }

void World::destroy(GameObject& object) {
  if (object.destroyed_) return;
  // Everything below goes inactive first, then every component is destroyed, deepest last.
  object.setActive(false);
  // The list grows as it is walked, adding each level after the one above. Indexing is needed
  // because push_back may move the storage.
  std::vector<GameObject*> all{&object};
  for (std::size_t i = 0; i < all.size(); ++i)
    for (Transform* child : all[i]->transform().children()) all.push_back(&child->gameObject());
  for (GameObject* o : all) {
    // The size is read anew each time, so a component added by a destruction callback is destroyed
    // too.
    for (std::size_t i = 0; i < o->components_.size(); ++i) destroyComponentNow(*o->components_[i]);
    o->destroyed_ = true;
    o->markDestroyed();
  }
  Transform& t = object.transform();
  // Only the top object is unlinked; those below stay attached to it. The count is taken before
  // unlinking so that it still goes up by one.
  const std::uint32_t before = t.worldVersion();
  if (Transform* parent = t.parent()) std::erase(parent->children_, &t);
  t.parent_ = nullptr;
  t.reparented(before);
  needsSweep_ = true;
}

GameObject* World::findObject(std::string_view name) const {
  // Objects stand in creation order, so the oldest active one with the name wins.
  for (const auto& o : objects_)
    if (o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

void World::sweep() {
  if (!needsSweep_) return;
  needsSweep_ = false;
  auto dead = [](const Component* c) { return c->destroyed(); };
  // The pointer lists are filtered before anything is freed, since the test reads the component
  // itself.
  std::erase_if(live_, dead);
  for (auto& list : stepLists_) std::erase_if(list, dead);
  std::erase_if(pendingStart_, dead);  // destroyed: never queued again
  std::erase_if(pendingCreate_, dead);
  for (auto& o : objects_) o->sweepDestroyedComponents();
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed(); });
}

// ---------------------------------------------------------------- deferred calls and routines

void World::invoke(Component& target, std::string_view operation, double delay, double period) {
  const Operation* op = target.operations().find(operation);
  if (!op) {
    Log::error(std::string(target.typeName()) + " has no operation \"" + std::string(operation) +
               "\" to call later");
    return;
  }
  // At game time 12.0 a delay of 2.5 is due at 14.5, and a negative delay counts as 0. The frame
  // number makes the scheduler hold the call until a later frame even when it is due at once.
  scheduler_.schedule(target, *op, clock_.time() + std::max(delay, 0.0), period, clock_.frameCount());
}

void World::cancelInvoke(Component& target, std::string_view operation) {
  // An unknown name must stop here: a null operation would tell the scheduler to cancel all of the
  // target's calls.
  if (const Operation* op = target.operations().find(operation)) scheduler_.cancel(target, op);
}

RoutineHandle World::startRoutine(Component& owner, Routine routine) {
  auto done = std::make_shared<bool>(false);
  // From here on the world owns the coroutine and has to destroy it.
  Routine::Handle h = routine.release();
  if (!h) {
    *done = true;
    return RoutineHandle(done);
  }
  // Set before the first resume, because the first co_await reads the clock through it.
  h.promise().world = this;
  h.resume();  // runs up to its first wait, like any call
  // A finished coroutine stays suspended at its end until destroyed. The owner is tested as well,
  // since the first stretch may have destroyed it.
  if (h.done() || owner.destroyed()) {
    h.destroy();
    *done = true;
  } else {
    routines_.push_back(RoutineEntry{h, &owner, owner.aliveFlag(), done});
  }
  return RoutineHandle(done);
}

void World::stopRoutines(const Component& owner) {
  for (RoutineEntry& e : routines_)
    if (e.owner == &owner) finishRoutine(e);
}

// An empty handle marks a finished entry, which makes a second call harmless. The entry itself
// stays in the list, so indices held by runRoutines() remain right until it erases the finished
// ones.
void World::finishRoutine(RoutineEntry& e) {
  if (!e.handle) return;
  e.handle.destroy();
  e.handle = {};
  *e.done = true;
}

bool World::routineReady(const Routine::promise_type& p) const {
  // A wait begun in frame 100 is first tested in frame 101, whatever its length.
  if (p.waitFrame >= clock_.frameCount()) return false;
  switch (p.waitKind) {
    case Routine::WaitKind::GameTime: return clock_.time() >= p.until;
    case Routine::WaitKind::RealTime: return clock_.unscaledTime() >= p.until;
    // The predicate runs only after the frame test above, and an empty one counts as ready.
    case Routine::WaitKind::Until: return !p.predicate || p.predicate();
    case Routine::WaitKind::Frame:
    case Routine::WaitKind::None: return true;
  }
  return true;
}

void World::dropOrphanedRoutines() {
  for (RoutineEntry& e : routines_)
    if (!*e.ownerAlive) finishRoutine(e);
  std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });
}

void World::runRoutines() {
  const std::size_t count = routines_.size();  // ones started now wait for the next frame
  for (std::size_t i = 0; i < count; ++i) {
    if (!routines_[i].handle) continue;
    // The flag is shared with the owner, so it can be read even after the owner's memory has been
    // released.
    if (!*routines_[i].ownerAlive) {
      finishRoutine(routines_[i]);
      continue;
    }
    Routine::Handle h = routines_[i].handle;
    if (!routineReady(h.promise())) continue;
    h.resume();  // may start routines and so move the list
    if (h.done()) finishRoutine(routines_[i]);
  }
  std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });
}

// ---------------------------------------------------------------- scenes and templates

void World::registerScene(std::string name, int buildIndex, SceneBuilder builder) {
  scenes_.push_back(SceneEntry{SceneInfo{std::move(name), buildIndex}, std::move(builder)});
}

const World::SceneEntry* World::findScene(std::string_view name) const {
  for (const SceneEntry& s : scenes_)
    if (s.info.name == name) return &s;
  return nullptr;
}

bool World::loadScene(std::string_view name) {
  const SceneEntry* s = findScene(name);
  if (!s) {
    Log::error("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
    return false;
  }
  // Only noted here; tick() performs the load at the end of the frame. A later request in the same
  // frame replaces this one.
  pendingLoad_ = s;
  return true;
}

bool World::loadScene(int buildIndex) {
  for (const SceneEntry& s : scenes_) {
    if (s.info.buildIndex == buildIndex) {
      pendingLoad_ = &s;
      return true;
    }
  }
  Log::error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
  return false;
}

bool World::loadSceneNow(std::string_view name) {
  const SceneEntry* s = findScene(name);
  if (!s) return loadScene(name);  // logs the error
  performSceneLoad(*s);
  return true;
}

void World::performSceneLoad(const SceneEntry& entry) {
  // Subsystems hear of the unloading while the old scene is still whole.
  for (auto& s : subsystems_) s->sceneUnloading(*this);
  // Roots are enough, as destroy() takes what hangs below them; a child's own wish to survive is
  // not consulted. They are collected first because destruction callbacks may change objects_.
  std::vector<GameObject*> doomed;
  for (auto& o : objects_)
    if (!o->destroyed() && !o->parentObject() && !o->survivesSceneLoads()) doomed.push_back(o.get());
  for (GameObject* o : doomed) destroy(*o);
  sweep();
  // Drops the calls of the destroyed components now instead of when they come due.
  scheduler_.purge();
  dropOrphanedRoutines();
  scene_ = entry.info;
  sceneHistory_.push_back(entry.info.name);
  sceneLoadTime_ = clock_.time();
  beginBuild();
  entry.builder(*this);
  endBuild();
  // A copy is walked so that listeners may add or remove listeners; one removed during this round
  // is still called.
  auto listeners = sceneListeners_;
  for (auto& [id, listener] : listeners) listener(scene_);
}

int World::addSceneLoadedListener(std::function<void(const SceneInfo&)> listener) {
  // Ids count upwards and are not reused after a removal.
  const int id = nextListenerId_++;
  sceneListeners_.emplace_back(id, std::move(listener));
  return id;
}

void World::removeSceneLoadedListener(int id) {
  std::erase_if(sceneListeners_, [id](const auto& entry) { return entry.first == id; });
}

void World::registerTemplate(std::string name, TemplateBuilder builder) {
  templates_.emplace_back(std::move(name), std::move(builder));
}

bool World::hasTemplate(std::string_view name) const {
  return std::any_of(templates_.begin(), templates_.end(), [&](const auto& t) { return t.first == name; });
}

GameObject* World::instantiate(std::string_view name, const Vec3& position, const Quat& rotation) {
  for (const auto& [templateName, builder] : templates_) {
    if (templateName != name) continue;
    beginBuild();
    GameObject& root = builder(*this);
    // Placed before the build ends, so onCreate already finds the root in its final pose.
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    endBuild();
    return &root;
  }
  Log::error("Template '" + std::string(name) + "' not found");
  return nullptr;
}

// ---------------------------------------------------------------- the frame

template <class F>
void World::forEachLive(unsigned char skipIfUnused, F&& f) {
  // Components attached during the loop have not started and are skipped this time round.
  const std::size_t count = live_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = live_[i];
    if ((c->unusedSteps_ & skipIfUnused) == 0 && c->started_ && c->activeAndEnabled_ && !c->destroyed_) f(*c);
  }
}

template <class F>
void World::runStep(int step, unsigned char unusedBit, F&& f) {
  // The step's own list: components drop out of it once they show they do not override it.
  std::vector<Component*>& list = stepLists_[step];
  // Components started during the loop are appended past this count and wait for the next run of
  // the step.
  const std::size_t count = list.size();
  bool dropped = false;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if ((c->unusedSteps_ & unusedBit) != 0) {
      dropped = true;
      continue;
    }
    if (c->started_ && c->activeAndEnabled_ && !c->destroyed_) {
      f(*c);
      // The bit may be set by the call itself. Removal waits until the loop is over so that the
      // indices stay right.
      dropped |= (c->unusedSteps_ & unusedBit) != 0;
    }
  }
  if (dropped) std::erase_if(list, [unusedBit](const Component* c) { return (c->unusedSteps_ & unusedBit) != 0; });
}

void World::runStarts() {
  if (pendingStart_.empty()) return;
  bool startedAny = false;
  // The size is read each time round, so components enabled by an onStart are started in this same
  // pass.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (c->destroyed_ || c->started_ || !c->activeAndEnabled_) continue;
    // Set before onStart, so a nested pass cannot start the component again.
    c->started_ = true;
    startedAny = true;
    // Steps only ever visit started components; never-shown scenery costs nothing.
    for (auto& list : stepLists_) list.push_back(c);
    c->onStart();
  }
  if (startedAny || needsSweep_)
    std::erase_if(pendingStart_, [](Component* c) {
      // A component disabled before its start leaves the queue with its flag cleared, which lets
      // refreshComponent() queue it again when it is enabled.
      const bool leaves = c->started_ || c->destroyed_ || !c->activeAndEnabled_;
      if (leaves) c->awaitingStart_ = false;
      return leaves;
    });
}

void World::tick(double realSeconds) {
  const int steps = clock_.beginFrame(realSeconds);
  input_.beginFrame(clock_.unscaledDeltaTime());
  for (auto& s : subsystems_) s->frameBegin(*this);
  runStarts();
  for (int i = 0; i < steps; ++i) {
    clock_.setInPhysicsStep(true);
    runStep(0, Component::kNoPhysicsStep, [](Component& c) { c.onPhysicsStep(); });
    for (auto& s : subsystems_) s->physicsStep(*this, clock_.physicsStep());
    clock_.setInPhysicsStep(false);
    // Components that a physics step brought in start before the next step or the frame step
    // reaches them.
    runStarts();
  }
  runStep(1, Component::kNoFrame, [](Component& c) { c.onFrame(); });
  runStep(2, Component::kNoAfterFrame, [](Component& c) { c.onAfterFrame(); });
  // Deferred calls stand still while the time scale is 0, but routines are checked regardless,
  // since real-time waits run on through a pause.
  if (clock_.timeScale() > 0.0f) scheduler_.runDue(clock_.time(), clock_.frameCount());
  runRoutines();
  for (auto& s : subsystems_) s->frameEnd(*this);
  if (const SceneEntry* load = pendingLoad_) {
    // Cleared before loading, so a load requested while the new scene is built survives until the
    // next frame.
    pendingLoad_ = nullptr;
    performSceneLoad(*load);
  }
  // Comes last, when the loops of this frame are done with the pointers.
  sweep();
}

void World::applicationPause(bool paused) {
  // A mask of 0 skips nobody for unused steps.
  forEachLive(0, [paused](Component& c) { c.onApplicationPause(paused); });
}

void World::applicationQuit() {
  forEachLive(0, [](Component& c) { c.onApplicationQuit(); });
}

void World::sendContactBegin(GameObject& object, const Collision& collision) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    // Tested just before each call, because an earlier component's callback may have disabled this
    // one.
    if (c.isActiveAndEnabled()) c.onContactBegin(collision);
  }
}

void World::sendTriggerEnter(GameObject& object, Collider& other) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.isActiveAndEnabled()) c.onTriggerEnter(other);
  }
}

}  // namespace engine
