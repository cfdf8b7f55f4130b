/*
 * Lays road pieces one after another and steers the world's bend. onStart collects the pieces and
 * puts a random one at the origin; each Addtracknow call places the next in the list further on
 * and draws a bend. chooseCurve hands the target to UIcontrol and raises changeCurve, which keeps
 * onFrame blending until the material's offset arrives.
 */
#include "world/Loopcontrol.h"

#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "raceflow/ThemeManager.h"
#include "raceflow/UIcontrol.h"
#include "world/Trackpiece.h"

const engine::Operations& Loopcontrol::operations() const {
  static const engine::Operations ops{engine::op("Addtracknow", &Loopcontrol::Addtracknow)};
  return ops;
}

void Loopcontrol::onStart() {
  Alltracks.clear();
  if (ThemeManager::_instance) {
    for (Trackpiece* piece : ThemeManager::_instance->activeThemePieces) Alltracks.emplace_back(piece);
  }
  Obj = this;
  if (Alltracks.empty()) return;  // a scene without road pieces has nothing to loop
  Currenttracknumber = world().random().randInt(0, static_cast<int>(Alltracks.size()) - 1);
  if (Trackpiece* first = Alltracks[static_cast<std::size_t>(Currenttracknumber)].get()) {
    place(*first, engine::Vec3(0.0f));
    Trackpos = first->transform().position();
  }
}

void Loopcontrol::Addtracknow() {
  if (Alltracks.empty()) return;
  // Wraps to the first piece after the last: with three pieces, 2 is followed by 0.
  Currenttracknumber = Currenttracknumber + 1 < static_cast<int>(Alltracks.size()) ? Currenttracknumber + 1 : 0;
  chooseCurve(world().random().randInt(0, static_cast<int>(curvesList.size()) - 1));
  Trackpos.y = 0.0f;
  // Trackpos holds the last placed position, so distances build up from piece to piece: 0, 2000,
  // 4000.
  Trackpos.z += static_cast<float>(Addeddistance);
  if (Trackpiece* piece = Alltracks[static_cast<std::size_t>(Currenttracknumber)].get()) {
    place(*piece, Trackpos);
    if (piece->Triggerobj) piece->Triggerobj->setActive(true);
  }
}

void Loopcontrol::chooseCurve(int index) {
  const auto& [x, y] = curvesList.at(static_cast<std::size_t>(index));
  changeCurve = true;
  // Halves go to the even number: 1.0 gives 2.5 and so 2, while 1.5 gives 3.75 and so 4.
  randomCurve = engine::roundHalfEven(x * 2.5f);
  if (UIcontrol::Obj) UIcontrol::Obj->targetVector = engine::Vec4(static_cast<float>(randomCurve), y, 0.0f, 0.0f);
}

void Loopcontrol::onFrame() {
  if (!changeCurve || !UIcontrol::Obj) return;
  UIcontrol& ui = *UIcontrol::Obj;
  ui.ChangeWorldCurve(true);
  // Only the rounded x decides arrival; y is not compared. Without a sample material the blending
  // goes on.
  if (ui.sampleMat && engine::roundHalfEven(ui.sampleMat->getVector("_QOffset").x) == randomCurve)
    changeCurve = false;
}

void Loopcontrol::place(Trackpiece& piece, const engine::Vec3& position) {
  piece.gameObject().setActive(true);
  piece.transform().setPosition(position);
}
