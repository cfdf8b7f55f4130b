// The UI's share of a ride frame, headless: layout, input routing, state tints and the
// triangles of a HUD with a dozen labelled buttons, changing score texts and a radial dial.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"

namespace {

// Creates the object as a child of `parent`, then places its UI element by anchor, offset and
// size. The world is what creates the object; callers get only a reference for adding components.
engine::GameObject& element(engine::World& world, engine::GameObject& parent, const std::string& name,
                            engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
  engine::GameObject& o = world.createObject(name, &parent.transform());
  engine::UiElement::of(o).place(anchor, position, size);
  return o;
}

// The HUD is built once before the timed loop, so an iteration pays only for the text and dial
// changes and one tick.
void hudFrame(benchmark::State& state) {
  engine::World world;
  engine::GameObject& root = world.createObject("HUD");
  root.addComponent<engine::Canvas>();
  for (int i = 0; i < 12; ++i) {
    // Even buttons anchor at x 0 and step right, odd ones at x 1 and step left, in mirrored pairs:
    // i = 4 sits at +340, i = 5 at -340.
    engine::GameObject& b = element(world, root, "button", {i % 2 == 0 ? 0.0f : 1.0f, 1.0f},
                                    {(i % 2 == 0 ? 1.0f : -1.0f) * (80.0f + 130.0f * static_cast<float>(i / 2)), -80.0f},
                                    {120, 80});
    b.addComponent<engine::Image>();
    b.addComponent<engine::Button>();
    engine::GameObject& label = world.createObject("label", &b.transform());
    engine::UiElement::of(label).stretch();
    label.addComponent<engine::Text>().setText("Button " + std::to_string(i));
  }
  engine::Text* scores[4];
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& t = element(world, root, "score", {0.0f, 0.0f}, {200.0f + 250.0f * static_cast<float>(i), 40},
                                    {240, 50});
    scores[i] = &t.addComponent<engine::Text>();
  }
  engine::GameObject& dial = element(world, root, "dial", {0.5f, 0.5f}, {0, 0}, {200, 200});
  auto& dialImage = dial.addComponent<engine::Image>();
  dialImage.setFillMethod(engine::Image::FillMethod::Radial360);
  world.tick(1.0 / 60.0);  // the first frame opens the font and fills the atlas

  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // A new number each frame keeps the texts changing; frame 150 shows 1050 in all four.
    for (engine::Text* t : scores) t->setText(std::to_string(frame * 7));
    // The fill repeats every 300 frames: frame 150 gives 0.5, frame 299 about 0.997, and frame 300
    // drops back to 0.
    dialImage.setFillAmount(static_cast<float>(frame % 300) / 300.0f);
    world.tick(1.0 / 60.0);
  }
  // Read after the loop, so both counters describe the last frame alone, not an average.
  const auto& mesh = engine::UiSystem::of(world).mesh();
  state.counters["triangles"] = static_cast<double>(mesh.indices().size() / 3);
  state.counters["batches"] = static_cast<double>(mesh.batches().size());
}
BENCHMARK(hudFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
