#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/input/Input.h"

namespace engine {

class Prefs;

// An engine facility that rides along with the world's frame: physics, rendering, audio.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void frameBegin(World&) {}                 // after input, before any start
  virtual void physicsStep(World&, float /*dt*/) {}  // after every component's physics step
  virtual void frameEnd(World&) {}                   // after deferred calls and routines
  virtual void sceneUnloading(World&) {}             // before the old scene is destroyed
};

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

// Owns every object of a run, the clock, the random generator, input and the store, and
// drives one frame at a time:
//   input -> starts -> physics steps (component steps, then physics, contacts) -> frame steps
//   -> after-frame steps -> due deferred calls -> routines -> subsystems' frame end
//   -> a requested scene load.
// A scene load or template instantiation builds all of its objects first and only then runs
// their creation and enabling, before it returns; starts follow at the next frame.
// The most recently constructed world is the current one, for static game code.
class World {
 public:
  using SceneBuilder = std::function<void(World&)>;
  using TemplateBuilder = std::function<GameObject&(World&)>;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& current();
  static World* currentOrNull();

  Clock& clock() { return clock_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  Scheduler& scheduler() { return scheduler_; }
  // The persistent store; an in-memory one until setPrefs is called.
  Prefs& prefs();
  void setPrefs(std::unique_ptr<Prefs> prefs);
  // Whether anything may look at the objects: a window, a picture, a test. A run that never
  // draws (the headless ride) says so, and work that only poses what is seen (spinning looks,
  // the rider's arms) waits until something does.
  bool drawn() const { return drawn_; }
  void setDrawn(bool drawn) { drawn_ = drawn; }

  template <class T, class... Args>
  T& addSubsystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    subsystems_.push_back(std::move(owned));
    return ref;
  }
  template <class T>
  T* subsystem() const {
    for (const auto& s : subsystems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // --- objects ---
  GameObject& createObject(std::string name, Transform* parent = nullptr);
  // Destroys now: callbacks run at once, memory is released at the end of the frame.
  void destroy(GameObject& object);
  void destroy(Component& component);
  std::size_t objectCount() const { return objects_.size(); }
  // Counts changes to which objects and components exist, are active or hang where: a cheap
  // way for a system to know that what it gathered from the scene is still current.
  std::uint64_t structureVersion() const { return structureVersion_; }
  void structureChanged() { ++structureVersion_; }
  // The same changes counted only where they happen at or below a layout root: a layout of
  // the screen stays current while this stands, whatever lamps switch in the scene.
  std::uint64_t layoutVersion() const { return layoutVersion_; }
  void structureChanged(const GameObject& where) {
    ++structureVersion_;
    if (where.underLayoutRoot()) ++layoutVersion_;
  }
  void layoutChanged() { ++layoutVersion_; }
  // First object active in the scene with that name.
  GameObject* findObject(std::string_view name) const;
  template <class T>
  T* findComponent(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T, class F>
  void forEachComponent(F&& visit, bool includeInactive = false) const {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      GameObject& o = *objects_[i];
      if (o.destroyed() || (!includeInactive && !o.activeInHierarchy())) continue;
      // By index and without a temporary list: renderers walk every object each frame.
      const auto& components = o.components();
      for (std::size_t k = 0; k < components.size(); ++k)
        if (!components[k]->destroyed())
          if (auto* t = dynamic_cast<T*>(components[k].get())) visit(*t);
    }
  }

  // --- scenes ---
  void registerScene(std::string name, int buildIndex, SceneBuilder builder);
  // Requests a load at the end of the current frame; false (and an error line) if unknown.
  bool loadScene(std::string_view name);
  bool loadScene(int buildIndex);
  // Loads at once; for start-up and tests, never from inside a component callback.
  bool loadSceneNow(std::string_view name);
  bool hasScene(std::string_view name) const { return findScene(name) != nullptr; }
  const SceneInfo& scene() const { return scene_; }
  // Game time at which the current scene was loaded.
  double sceneLoadTime() const { return sceneLoadTime_; }
  // Every scene loaded so far, in order.
  const std::vector<std::string>& sceneHistory() const { return sceneHistory_; }
  // Called after a loaded scene's objects have been created and enabled.
  int addSceneLoadedListener(std::function<void(const SceneInfo&)> listener);
  void removeSceneLoadedListener(int id);

  // --- templates ---
  void registerTemplate(std::string name, TemplateBuilder builder);
  bool hasTemplate(std::string_view name) const;
  // The template's root, placed at `position`; nullptr (and an error line) if unknown.
  GameObject* instantiate(std::string_view name, const Vec3& position,
                          const Quat& rotation = Quat(1, 0, 0, 0));

  // --- the frame ---
  void tick(double realSeconds);
  void applicationPause(bool paused);
  void applicationQuit();
  // The game asks the program to end (a quit button); the runner ends the run after the frame.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Delivery of physics events to every active, enabled component of an object.
  void sendContactBegin(GameObject& object, const Collision& collision);
  void sendTriggerEnter(GameObject& object, Collider& other);

  // Used by Component; game code calls the Component members instead.
  void invoke(Component& target, std::string_view operation, double delay, double period);
  void cancelInvoke(Component& target, std::string_view operation);
  RoutineHandle startRoutine(Component& owner, Routine routine);
  void stopRoutines(const Component& owner);
  std::size_t routineCount() const { return routines_.size(); }

 private:
  friend class GameObject;
  friend class Component;

  struct RoutineEntry {
    Routine::Handle handle;
    const Component* owner;
    std::shared_ptr<bool> ownerAlive;
    std::shared_ptr<bool> done;
  };
  struct SceneEntry {
    SceneInfo info;
    SceneBuilder builder;
  };

  void componentAttached(Component& c);
  void refreshComponent(Component& c);
  void destroyComponentNow(Component& c);
  void beginBuild() { ++buildDepth_; }
  void endBuild();
  void runStarts();
  void runRoutines();
  void dropOrphanedRoutines();
  bool routineReady(const Routine::promise_type& p) const;
  void finishRoutine(RoutineEntry& e);
  void performSceneLoad(const SceneEntry& entry);
  void sweep();
  const SceneEntry* findScene(std::string_view name) const;
  template <class F>
  void forEachLive(unsigned char skipIfUnused, F&& f);
  template <class F>
  void runStep(int step, unsigned char unusedBit, F&& f);

  Clock clock_;
  Random random_;
  Input input_;
  Scheduler scheduler_;
  std::unique_ptr<Prefs> prefs_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> live_;          // creation order
  // Per step (physics, frame, after-frame), in the order they started, the components that
  // may override it.
  std::array<std::vector<Component*>, 3> stepLists_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> pendingCreate_;  // collected while a scene or template builds
  std::vector<RoutineEntry> routines_;
  int buildDepth_ = 0;
  std::uint64_t structureVersion_ = 0;
  std::uint64_t layoutVersion_ = 0;
  bool needsSweep_ = false;
  bool quitRequested_ = false;
  bool drawn_ = true;

  std::vector<SceneEntry> scenes_;
  std::vector<std::pair<std::string, TemplateBuilder>> templates_;
  const SceneEntry* pendingLoad_ = nullptr;
  SceneInfo scene_;
  double sceneLoadTime_ = 0.0;
  std::vector<std::string> sceneHistory_;
  int nextListenerId_ = 1;
  std::vector<std::pair<int, std::function<void(const SceneInfo&)>>> sceneListeners_;
  World* previous_ = nullptr;
};

}  // namespace engine
