#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Trackpiece;

// One scenery theme: its road pieces and surroundings, under one (initially hidden) object.
class Themes : public engine::Component {
 public:
  static inline engine::Ref<Themes> _instance;  // the theme object created last

  std::vector<engine::Ref<Trackpiece>> allChildPieces;

  std::string_view typeName() const override { return "Themes"; }

 protected:
  void onCreate() override { _instance = this; }
};
