#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class InputField;
}  // namespace engine

// The name page, shown by the garage before a race until the player has a name: a name
// field, one button per avatar picture and a continue button. Names of fewer than four
// characters (counted as characters, not bytes) are refused with the validation line.
class Profilepage : public engine::Component {
 public:
  static constexpr int kShortestName = 4;

  engine::Ref<engine::InputField> Inputfieldref;
  engine::Ref<engine::GameObject> Validationtext;

  void Selecteduserpic(int indexvalue);
  void Continuebuttonclicked();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "Profilepage"; }

 protected:
  void onCreate() override;
  void onEnable() override;
};
