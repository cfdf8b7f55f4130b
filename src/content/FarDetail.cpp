#include "content/FarDetail.h"

#include "platform/render/Mesh.h"

namespace content {

void FarDetail::give(engine::Mesh& mesh) {
  for (const Step& step : kSteps) mesh.addDistantVersion(step.from, step.cell);
}

void FarDetail::giveModel(engine::Mesh& mesh) {
  for (const Step& step : kModelSteps) mesh.addDistantVersion(step.from, step.cell);
}

}  // namespace content
