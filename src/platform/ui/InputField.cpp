/*
 * Keeps a field's text as UTF-8 and switches it between idle and editing. Typed text and Backspace
 * act only while editing. A change of text ends in changed(), which updates the display before it
 * tells the listeners; endEditing() likewise settles the flag and the display before it notifies.
 * Text enters through cleaned(), so the length limit and the ban on control characters are applied
 * in one place.
 */
#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFont.h"

namespace engine {

namespace {

// Spreads a code point over one to four bytes, six bits to each trailing byte: 0xE9 becomes 0xC3
// 0xA9.
void appendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// `text` keeping at most `limit` printable characters (no limit when 0).
std::string cleaned(std::string_view text, int limit) {
  std::u32string codes;
  UiFont::decodeUtf8(text, codes);
  std::string out;
  int kept = 0;
  for (char32_t cp : codes) {
    if (cp < 0x20 || cp == 0x7F) continue;
    if (limit > 0 && kept >= limit) break;
    appendUtf8(cp, out);
    ++kept;
  }
  return out;
}

// Counts the bytes that do not have the form 10xxxxxx, so a two-byte character such as 0xC3 0xA9
// counts once.
int characterCount(std::string_view text) {
  int n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

void InputField::setText(std::string text) {
  std::string next = cleaned(text, maxLength_);
  // Compares after cleaning, so input that differs only in dropped characters notifies nobody.
  if (next == text_) return;
  text_ = std::move(next);
  changed();
}

void InputField::setMaxLength(int characters) {
  maxLength_ = characters < 0 ? 0 : characters;
  // Puts the present text through the new limit; if that shortens it, the change listeners hear of
  // it.
  setText(text_);
}

void InputField::beginEditing() {
  if (editing_ || !usable()) return;
  editing_ = true;
  refreshDisplay();
}

void InputField::endEditing() {
  if (!editing_) return;
  // Cleared before the listeners run, so a nested call, for instance through focusLost(), returns
  // at the guard above.
  editing_ = false;
  refreshDisplay();
  const Ref<InputField> self(this);
  for (std::size_t i = 0; i < ended_.size() && self; ++i) {
    auto listener = ended_[i];
    listener(text_);
  }
}

void InputField::setTextComponent(Text& text) {
  display_ = &text;
  refreshDisplay();
}

void InputField::setPlaceholder(GameObject& placeholder) {
  placeholder_ = &placeholder;
  refreshDisplay();
}

void InputField::submit() {
  if (editing_) {
    endEditing();
  } else {
    beginEditing();
  }
}

bool InputField::navKey(UiInput::NavKey key) {
  using K = UiInput::NavKey;
  if (!editing_) return false;
  switch (key) {
    case K::Backspace:
      if (!text_.empty()) {
        // Drop the whole last UTF-8 sequence.
        std::size_t cut = text_.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
        text_.erase(cut);
        changed();
      }
      // Backspace is used up even when the field is already empty.
      return true;
    case K::Return:
    case K::Escape:
      endEditing();
      return true;
    default:
      return false;
  }
}

void InputField::textInput(std::string_view utf8) {
  if (!editing_) return;
  const int room = maxLength_ > 0 ? maxLength_ - characterCount(text_) : 0;
  // A full field must stop here, because cleaned() reads a limit of 0 as no limit. With a maximum
  // of 10 and 8 characters held, room is 2 and a longer paste is cut to fit.
  if (maxLength_ > 0 && room <= 0) return;
  const std::string added = cleaned(utf8, room);
  if (added.empty()) return;
  text_ += added;
  changed();
}

void InputField::pointerReleased(int, const Vec2&, bool inside) {
  if (inside) beginEditing();
}

void InputField::onDisable() {
  Selectable::onDisable();
  // Ends the edit after the base class has reset its pointer count, so the end listeners still
  // receive the text when the field is hidden midway.
  endEditing();
}

void InputField::changed() {
  refreshDisplay();
  const Ref<InputField> self(this);
  for (std::size_t i = 0; i < changed_.size() && self; ++i) {
    auto listener = changed_[i];
    listener(text_);
  }
}

void InputField::refreshDisplay() {
  if (Text* t = display_.get()) t->setText(editing_ ? text_ + "|" : text_);
  if (GameObject* p = placeholder_.get()) p->setActive(text_.empty() && !editing_);
}

}  // namespace engine
