/*
 * Tests the input field, scroll bar and toggle by feeding pointer, key and text input to the UI,
 * as a player would. Each fixture or test builds its widget with box(), sends events, runs a frame
 * and then reads the widget's state and what its listeners heard. Keys and text go to the focused
 * widget, so a field has to be focused and put into editing before typing has an effect.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

using engine::Vec2;
using NavKey = engine::UiInput::NavKey;

class InputFieldEditing : public ui_test::UiFixture {
 protected:
  // The shown text lives in a child label stretched over the field; the field writes to it once it
  // is set as the text component.
  InputFieldEditing() {
    engine::GameObject& o = box("name field", {640, 300}, {400, 60});
    field = &o.addComponent<engine::InputField>();
    engine::GameObject& label = world.createObject("label", &o.transform());
    engine::UiElement::of(label).stretch();
    display = &label.addComponent<engine::Text>();
    field->setTextComponent(*display);
    frame();
  }
  void type(const std::string& text) {
    input().textInput(text);
    frame();
  }
  void key(NavKey k) {
    input().navKey(k);
    frame();
  }
  // Taps the centre of the box made in the constructor.
  void clickField() {
    input().tap({640, 300});
    frame();
  }

  engine::InputField* field = nullptr;
  engine::Text* display = nullptr;
};

TEST_F(InputFieldEditing, ClickFocusesThenTypingAndBackspaceEdit) {
  type("ignored");  // not focused yet
  EXPECT_EQ(field->text(), "");
  clickField();
  EXPECT_TRUE(field->editing());
  EXPECT_EQ(ui->focused(), field);
  type("Rid");
  type("er\n");  // control characters are not taken
  EXPECT_EQ(field->text(), "Rider");
  // The caret is part of the displayed text only; the field's own text never holds it, and it goes
  // when editing ends.
  EXPECT_EQ(display->text(), "Rider|");
  key(NavKey::Backspace);
  key(NavKey::Backspace);
  EXPECT_EQ(field->text(), "Rid");
  type("é");
  key(NavKey::Backspace);  // the whole two-byte character goes
  EXPECT_EQ(field->text(), "Rid");
  key(NavKey::Return);
  EXPECT_FALSE(field->editing());
  EXPECT_EQ(display->text(), "Rid");
  type("x");
  EXPECT_EQ(field->text(), "Rid");
}

TEST_F(InputFieldEditing, MaxLengthCountsCharacters) {
  field->setMaxLength(4);
  clickField();
  type("ab");
  // Only two places are left of four, so "cd" is taken and "ef" dropped.
  type("cdef");
  EXPECT_EQ(field->text(), "abcd");
  key(NavKey::Backspace);
  type("ü!");
  // After the backspace one place is free: "ü" fills it although it takes two bytes, and "!" no
  // longer fits.
  EXPECT_EQ(field->text(), "abcü");
  // Lowering the limit cuts the present text at once, and setText obeys the limit as typing does.
  field->setMaxLength(2);
  EXPECT_EQ(field->text(), "ab");
  field->setText("longer than allowed");
  EXPECT_EQ(field->text(), "lo");
}

TEST_F(InputFieldEditing, PressingElsewhereEndsEditing) {
  clickField();
  ASSERT_TRUE(field->editing());
  // The field covers x 440..840 and y 270..330, so this point is well outside it.
  input().tap({100, 650});
  frame();
  EXPECT_FALSE(field->editing());
  EXPECT_EQ(ui->focused(), nullptr);
}

TEST_F(InputFieldEditing, KeyboardFocusAndReturnStartEditing) {
  // Tab gives focus without editing, unlike a click, which does both; Return then starts the
  // editing.
  key(NavKey::Tab);
  EXPECT_EQ(ui->focused(), field);
  EXPECT_FALSE(field->editing());
  key(NavKey::Return);
  EXPECT_TRUE(field->editing());
  type("Q");
  EXPECT_EQ(field->text(), "Q");
}

// --- scroll bar: 400 x 20 units at (200..600, 490..510), handle a fifth of it ---

class ScrollBarDrag : public ui_test::UiFixture {
 protected:
  ScrollBarDrag() {
    engine::GameObject& track = box("bar", {400, 500}, {400, 20});
    bar = &track.addComponent<engine::ScrollBar>();
    // The handle is made with no size, since the bar places and sizes it from its value and size.
    bar->setHandle(engine::UiElement::of(box("handle", {0, 0}, {0, 0}, &track)));
    bar->setSize(0.2f);
    frame();
  }
  engine::ScrollBar* bar = nullptr;
};

TEST_F(ScrollBarDrag, ValueIsClampedAndPlacesTheHandle) {
  const struct {
    float set, read;
  } cases[] = {{20.0f / 15.0f, 1.0f}, {-0.5f, 0.0f}, {0.5f, 0.5f}};
  for (const auto& c : cases) {
    bar->setValue(c.set);
    EXPECT_FLOAT_EQ(bar->value(), c.read) << c.set;
  }
  auto* handle = world.findObject("handle")->getComponent<engine::UiElement>();
  // The last case left the value at 0.5. The handle is 0.2 * 400 = 80 wide, which leaves 320 of
  // travel, so its left edge is at 200 + 160 = 360.
  EXPECT_FLOAT_EQ(handle->rect().x, 200 + 0.5f * 320);
  EXPECT_FLOAT_EQ(handle->rect().w, 80);
}

TEST_F(ScrollBarDrag, DraggingTheHandleFollowsThePointer) {
  std::vector<float> heard;
  bar->addListener([&](float v) { heard.push_back(v); });
  // The handle covers 200..280 here. The grip 30 units inside it is kept, so the value follows the
  // distance moved and does not jump on the press.
  input().pointerDown(engine::UiInput::kMouse, {230, 500});  // on the handle at value 0
  input().pointerMove(engine::UiInput::kMouse, {390, 500});  // 160 of 320 units of travel
  frame();
  EXPECT_NEAR(bar->value(), 0.5f, 1e-5f);
  input().pointerMove(engine::UiInput::kMouse, {900, 500});  // far past the end
  input().pointerUp(engine::UiInput::kMouse, {900, 500});
  input().pointerMove(engine::UiInput::kMouse, {200, 500});  // released: no longer drags
  frame();
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
  // One call for each change of value: the release at the same spot and the move after it add
  // none.
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_NEAR(heard[0], 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(heard[1], 1.0f);
}

TEST_F(ScrollBarDrag, PressOnTheTrackJumpsTheHandleCentreThere) {
  // Centring the 80-wide handle on 400 puts its left edge at 360, and (360 - 200) / 320 = 0.5.
  input().tap({400, 500});
  frame();
  EXPECT_NEAR(bar->value(), 0.5f, 1e-5f);
}

using ToggleSwitch = ui_test::UiFixture;

TEST_F(ToggleSwitch, FlipsOnClickOrReturnAndShowsItsCheckmark) {
  engine::GameObject& o = box("sound", {300, 300}, {60, 60});
  auto& toggle = o.addComponent<engine::Toggle>();
  engine::GameObject& mark = box("tick", {30, 30}, {40, 40}, &o);
  toggle.setCheckmark(mark);
  std::vector<bool> heard;
  toggle.addListener([&](bool on) { heard.push_back(on); });
  EXPECT_FALSE(mark.activeSelf());
  input().tap({300, 300});
  frame();
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(mark.activeSelf());
  // Return acts on the focused widget, so Tab comes first to put the focus on the toggle.
  input().navKey(NavKey::Tab);
  input().navKey(NavKey::Return);
  frame();
  EXPECT_FALSE(toggle.isOn());
  toggle.setInteractable(false);
  input().tap({300, 300});
  frame();
  // The tap on the disabled toggle neither flips it nor calls the listener, so two entries remain.
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
