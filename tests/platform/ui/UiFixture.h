#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace ui_test {

// Notes every operation a button or a page calls, as "object:operation".
class Recorder : public engine::Component {
 public:
  explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}
  void Down(int id) { note("Down", id); }
  void Up(int id) { note("Up", id); }
  void Click(int id) { note("Click", id); }
  void Back(int id) { note("Back", id); }
  const engine::Operations& operations() const override {
    static const engine::Operations ops{engine::op("Down", &Recorder::Down), engine::op("Up", &Recorder::Up),
                                        engine::op("Click", &Recorder::Click), engine::op("Back", &Recorder::Back)};
    return ops;
  }

 private:
  void note(const char* what, int id) { journal_.push_back(std::string(what) + ":" + std::to_string(id)); }
  std::vector<std::string>& journal_;
};

// A headless world with one canvas at the reference size and helpers to build UI trees.
class UiFixture : public ::testing::Test {
 public:
  UiFixture() {
    canvasObject = &world.createObject("Canvas");
    canvas = &canvasObject->addComponent<engine::Canvas>();
    ui = &engine::UiSystem::of(world);
    recorder = &world.createObject("Recorder").addComponent<Recorder>(journal);
  }

  // A box with an image, pinned by its centre at `centre` (canvas units from the parent's
  // top-left corner).
  engine::GameObject& box(const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                          engine::GameObject* parent = nullptr) {
    engine::GameObject& o = world.createObject(name, &(parent ? parent : canvasObject)->transform());
    engine::UiElement::of(o).place({0.0f, 0.0f}, {0.5f, 0.5f}, centre, size);
    o.addComponent<engine::Image>();
    return o;
  }

  // A button whose press, release and click call Down, Up and Click with `id`.
  engine::Button& button(int id, engine::Vec2 centre, engine::Vec2 size = {100.0f, 50.0f},
                         engine::GameObject* parent = nullptr) {
    auto& b = box("Button " + std::to_string(id), centre, size, parent).addComponent<engine::Button>();
    b.bind(engine::Button::Event::Press, *recorder, "Down", id);
    b.bind(engine::Button::Event::Release, *recorder, "Up", id);
    b.bind(engine::Button::Event::Click, *recorder, "Click", id);
    return b;
  }

  // A modal canvas above this one.
  engine::GameObject& overlay(int sortOrder = engine::Canvas::kOverlaySortOrder) {
    engine::GameObject& o = world.createObject("Overlay");
    auto& c = o.addComponent<engine::Canvas>();
    c.setSortOrder(sortOrder);
    c.setModal(true);
    return o;
  }

  engine::UiInput& input() { return ui->input(); }
  void frame() { world.frames(1); }
  std::vector<std::string> takeJournal() {
    auto out = journal;
    journal.clear();
    return out;
  }

  testing_support::TestWorld world;
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::UiSystem* ui = nullptr;
  std::vector<std::string> journal;
  Recorder* recorder = nullptr;
};

}  // namespace ui_test
