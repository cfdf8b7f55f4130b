/*
 * Applies the header's distance steps to a mesh and cuts long meshes into sections.
 */
#include "content/FarDetail.h"

#include "platform/render/Mesh.h"

namespace content {

void FarDetail::give(engine::Mesh& mesh) {
  for (const Step& step : kSteps) mesh.addDistantVersion(step.from, step.cell);
}

void FarDetail::giveModel(engine::Mesh& mesh) {
  for (const Step& step : kModelSteps) mesh.addDistantVersion(step.from, step.cell);
}

void FarDetail::split(engine::Mesh& mesh) {
  // Rounds down, so sections do not fall below kSectionLength: 60 units give 2, and anything under
  // 50 stays whole.
  const int parts = static_cast<int>((mesh.bounds().max.z - mesh.bounds().min.z) / kSectionLength);
  if (parts >= 2) mesh.splitAlong(2, parts);
}

}  // namespace content
