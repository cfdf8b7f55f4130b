#pragma once

#include "platform/core/Component.h"

namespace engine {

class GamesService;

// The games service's sign-in dialog, on the shared pop-up layer: the account to sign in with,
// and SIGN IN or NO THANKS. Its answer goes back to the service that opened it; Escape declines.
class SignInPrompt : public Component {
 public:
  static inline Ref<SignInPrompt> Current;

  static SignInPrompt& open(World& world, GamesService& service);

  void Acceptsignin();
  void Declinesignin();

  const Operations& operations() const override;
  std::string_view typeName() const override { return "SignInPrompt"; }

 private:
  void answer(bool accepted);
  GamesService* service_ = nullptr;
};

}  // namespace engine
