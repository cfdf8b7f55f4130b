#include "platform/ui/FocusScope.h"

namespace engine {

void FocusScope::bindBack(Component& target, std::string operation, std::optional<int> argument) {
  target_ = &target;
  operation_ = std::move(operation);
  argument_ = argument;
}

void FocusScope::back() {
  const Ref<FocusScope> self(this);
  if (Component* t = target_.get(); t && !operation_.empty()) t->callOperation(operation_, argument_);
  for (std::size_t i = 0; i < listeners_.size() && self; ++i) {
    auto listener = listeners_[i];
    listener();
  }
}

}  // namespace engine
