#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"

namespace engine {

class Text;
class GameObject;

// A one-line text field. A click on it (or Return while it has the focus) starts editing;
// while editing, typed text is appended, Backspace removes the last character, and Return,
// Escape or the focus moving elsewhere end editing. The maximum length counts characters
// (code points); 0 means no limit; control characters are never taken. The text component,
// when set, shows the text (with a caret while editing); the placeholder object shows while
// the field is empty and not being edited.
class InputField : public Selectable {
 public:
  const std::string& text() const { return text_; }
  // Sets the text, cut to the maximum length.
  void setText(std::string text);
  int maxLength() const { return maxLength_; }
  void setMaxLength(int characters);
  bool editing() const { return editing_; }
  void beginEditing();
  void endEditing();

  void setTextComponent(Text& text);
  void setPlaceholder(GameObject& placeholder);
  void addChangeListener(std::function<void(const std::string&)> l) { changed_.push_back(std::move(l)); }
  void addEndEditListener(std::function<void(const std::string&)> l) { ended_.push_back(std::move(l)); }

  void submit() override;
  bool navKey(UiInput::NavKey key) override;
  bool wantsText() const override { return editing_; }
  void textInput(std::string_view utf8) override;
  void focusLost() override { endEditing(); }
  bool focusOnPress() const override { return true; }

  std::string_view typeName() const override { return "InputField"; }

 protected:
  void pointerReleased(int pointer, const Vec2& screen, bool inside) override;
  void onDisable() override;

 private:
  void changed();
  void refreshDisplay();

  std::string text_;
  int maxLength_ = 0;
  bool editing_ = false;
  Ref<Text> display_;
  Ref<GameObject> placeholder_;
  std::vector<std::function<void(const std::string&)>> changed_;
  std::vector<std::function<void(const std::string&)>> ended_;
};

}  // namespace engine
