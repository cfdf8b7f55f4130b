#pragma once

#include <array>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Trackpiece;

// The endless road: the theme's pieces leapfrog each other along +z, 2000 units apart, each
// time the chase camera sees the attach marker of the piece ahead; every attach also picks a
// new bend for the world curve and blends towards it, frame by frame, until it arrives.
class Loopcontrol : public engine::Component {
 public:
  static inline engine::Ref<Loopcontrol> Obj;

  std::vector<engine::Ref<Trackpiece>> Alltracks;
  int Currenttracknumber = 0;
  int Addeddistance = 2000;
  engine::Vec3 Trackpos{0.0f};
  // (x, y) of each bend; a draw aims the curve at (round-half-even(x * 2.5), y).
  std::array<std::pair<float, float>, 17> curvesList = {{{1.0f, 1.0f},
                                                          {0.8f, 0.9f},
                                                          {1.5f, 1.2f},
                                                          {1.15f, 1.0f},
                                                          {-1.0f, -1.0f},
                                                          {1.0f, 0.2f},
                                                          {1.2f, 1.2f},
                                                          {-1.1f, 1.0f},
                                                          {-1.0f, 1.0f},
                                                          {1.15f, 1.0f},
                                                          {-1.15f, 0.5f},
                                                          {1.0f, -1.0f},
                                                          {-1.0f, -1.0f},
                                                          {1.05f, -0.2f},
                                                          {1.0f, -1.8f},
                                                          {1.5f, -1.2f},
                                                          {0.0f, 1.8f}}};
  int randomCurve = 0;
  bool changeCurve = false;

  void Addtracknow();
  // Aims the curve at entry `index` of curvesList (what Addtracknow draws).
  void chooseCurve(int index);

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "Loopcontrol"; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void place(Trackpiece& piece, const engine::Vec3& position);
};
