/*
 * Asks for the player's name and picks the avatar, writing both to the store under Upgradepage's
 * keys. The stored name is also the page's off switch: once Username exists, onEnable() hides the
 * page again.
 */
#include "menus/Profilepage.h"

#include <string>

#include "menus/Upgradepage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/InputField.h"

namespace {

// UTF-8 characters: continuation bytes do not count.
int characterCount(const std::string& text) {
  // The top two bits 10 mark a continuation byte: "Jörg" is five bytes in UTF-8 but counts as 4,
  // just long enough for kShortestName.
  int n = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

const engine::Operations& Profilepage::operations() const {
  static const engine::Operations ops{
      engine::op("Selecteduserpic", &Profilepage::Selecteduserpic),
      engine::op("Continuebuttonclicked", &Profilepage::Continuebuttonclicked),
  };
  return ops;
}

void Profilepage::onCreate() {
  gameObject().setActive(false);
  if (Validationtext) Validationtext->setActive(false);
}

void Profilepage::onEnable() {
  if (world().prefs().hasKey(Upgradepage::Username)) gameObject().setActive(false);
}

void Profilepage::Selecteduserpic(int indexvalue) {
  world().prefs().setInt(Upgradepage::Selecteduserpicindex, indexvalue);
}

void Profilepage::Continuebuttonclicked() {
  // With no input field wired the name is empty, counts 0 characters and is refused below.
  const std::string name = Inputfieldref ? Inputfieldref->text() : std::string();
  if (characterCount(name) < kShortestName) {
    if (Validationtext) Validationtext->setActive(true);
    engine::Log::info("Name should contain more than 3 letters");
    return;
  }
  // Written only after the length check, because the key's mere presence stops the page from
  // showing again.
  world().prefs().setString(Upgradepage::Username, name);
  gameObject().setActive(false);
}
