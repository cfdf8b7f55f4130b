/*
 * Each pass looks up the bones, puts back the pose they had before the last solve, and lets
 * TwoBoneIk bend them towards the goal. The rotations a solve leaves are kept, so the next pass
 * can tell its own result from a pose set by something else. A missing bone ends the pass before
 * anything is touched.
 */
#include "platform/tween/IkArm.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

void IkArm::setChain(GameObject& shoulder, GameObject& elbow, GameObject& hand) {
  bones_ = {Ref<GameObject>(&shoulder), Ref<GameObject>(&elbow), Ref<GameObject>(&hand)};
  // Rotations remembered from the old bones must not be matched against the new ones.
  written_.reset();
  reportedBadChain_ = false;
}

void IkArm::setGoal(const Vec3& position, const Quat& rotation) {
  goal_.position = position;
  goal_.rotation = rotation;
}

void IkArm::setWeights(float position, float rotation, float hint) {
  goal_.positionWeight = position;
  goal_.rotationWeight = rotation;
  goal_.hintWeight = hint;
}

void IkArm::onAfterFrame() {
  if (world().drawn()) solveNow();
}

void IkArm::solveNow() {
  std::array<Transform*, 3> bones{};
  for (std::size_t i = 0; i < bones.size(); ++i) {
    GameObject* o = bones_[i].get();
    if (!o) return;
    bones[i] = &o->transform();
  }
  if (GameObject* g = goalObject_.get()) setGoal(g->transform().position(), g->transform().rotation());
  if (GameObject* h = hintObject_.get()) goal_.hint = h->transform().position();

  for (std::size_t i = 0; i < bones.size(); ++i) {
    const Quat now = bones[i]->localRotation();
    // Judged bone by bone and by exact equality, so even a slight change from outside makes the
    // found rotation the new base.
    if (written_ && (*written_)[i] == now) {
      bones[i]->setLocalRotation(basePose_[i]);
    } else {
      basePose_[i] = now;
    }
  }
  if (!TwoBoneIk::solve(*bones[0], *bones[1], *bones[2], goal_)) {
    if (!reportedBadChain_)
      Log::error("IkArm on '" + gameObject().name() + "': the arm is not a chain of bones with length");
    reportedBadChain_ = true;
    return;
  }
  written_ = std::array<Quat, 3>{bones[0]->localRotation(), bones[1]->localRotation(), bones[2]->localRotation()};
}

}  // namespace engine
