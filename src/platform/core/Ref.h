#pragma once

#include <memory>

namespace engine {

// Something a weak handle can point at. The liveness flag is shared with every handle and
// cleared the moment the target is destroyed, even though its memory is released later.
class Trackable {
 public:
  Trackable() = default;
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() { *alive_ = false; }

  bool alive() const { return *alive_; }
  const std::shared_ptr<bool>& aliveFlag() const { return alive_; }

 protected:
  void markDestroyed() { *alive_ = false; }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A weak handle: reads as absent (null) once its target has been destroyed, so statics such
// as a ride component's published instance can outlive their scene safely.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.raw()), alive_(other.flag()) {}

  Ref& operator=(T* target) {
    reset(target);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    reset(nullptr);
    return *this;
  }

  T* get() const { return alive_ && *alive_ ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

  // For conversions between handle types only.
  T* raw() const { return ptr_; }
  const std::shared_ptr<bool>& flag() const { return alive_; }

 private:
  void reset(T* target) {
    ptr_ = target;
    if (target) {
      alive_ = target->aliveFlag();
    } else {
      alive_.reset();
    }
  }

  T* ptr_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
