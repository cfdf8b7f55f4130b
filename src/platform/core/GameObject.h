#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {

class World;

// A scene object: name, tag, layer (0-31), active flag, transform and components.
// Objects are made by World::createObject or by instantiating a template, and belong to the
// world; destroying one destroys its children and components. "Active in the scene" means
// active itself and every parent active.
class GameObject : public Trackable {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);  // clamped to 0-31

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_ && !destroyed_; }
  // Runs onCreate/onEnable or onDisable on the components whose state changes, here and below.
  void setActive(bool active);

  // Name of the parent object, empty for a root.
  std::string_view parentName() const;
  GameObject* parentObject() const;

  // Only a root object can survive scene loads; its children go with it.
  void setSurvivesSceneLoads(bool survive) { survivesSceneLoads_ = survive; }
  bool survivesSceneLoads() const { return survivesSceneLoads_; }
  bool destroyed() const { return destroyed_; }
  // A root that something lays out from (a canvas): shows, hides and moves at or below one
  // are counted apart as well (World::layoutVersion).
  void setLayoutRoot(bool root) { layoutRoot_ = root; }
  bool underLayoutRoot() const;

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }

  // First live component of type T on this object, or nullptr.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (!c->destroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // First live component of type T on this object or below it (depth first).
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().template getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (!c->destroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Destroys the component now (onDisable, onDestroy); a component removed before its
  // first frame never starts.
  void removeComponent(Component& component);

 private:
  friend class Transform;
  friend class World;

  void attach(std::unique_ptr<Component> component);
  void hierarchyChanged();
  void refreshActive();
  void sweepDestroyedComponents();

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool survivesSceneLoads_ = false;
  bool layoutRoot_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
