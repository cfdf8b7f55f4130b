#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

// One operation a component offers by name: to delayed calls, repeating calls and buttons.
struct Operation {
  std::string name;
  std::function<void(Component&, int)> call;
  bool takesArgument = false;
};

// Makes an Operation from a member function taking nothing or one int; a result is ignored.
template <class T, class R>
Operation op(std::string name, R (T::*fn)()) {
  return {std::move(name), [fn](Component& c, int) { (static_cast<T&>(c).*fn)(); }, false};
}
template <class T, class R>
Operation op(std::string name, R (T::*fn)(int)) {
  return {std::move(name), [fn](Component& c, int arg) { (static_cast<T&>(c).*fn)(arg); }, true};
}

// A class's table of operations by name, optionally extending its base class's table.
// Tables are built once (function-local statics) and never change afterwards.
class Operations {
 public:
  Operations() = default;
  Operations(std::initializer_list<Operation> ops, const Operations* base = nullptr)
      : ops_(ops), base_(base) {}

  const Operation* find(std::string_view name) const {
    for (const Operation& o : ops_)
      if (o.name == name) return &o;
    return base_ ? base_->find(name) : nullptr;
  }

  static const Operations& none() {
    static const Operations empty;
    return empty;
  }

 private:
  std::vector<Operation> ops_;
  const Operations* base_ = nullptr;
};

}  // namespace engine
