/*
 * Models the bodies of cars, vans, buses and trucks by adding simple shapes to the meshes of a
 * VehicleKit, sorted by paint, accent and finish. A painted shell is extruded from a side profile,
 * and glass, lamps, trim and liveries are then laid on its surfaces at small offsets. Positions
 * derive from the VehicleShape, with z forward, y up and x to the right, so several methods repeat
 * the same formulas and must change together. The kind steers the choices: a non-zero windscreen
 * run marks a car, and hasCab marks trucks whose shell covers only the cab.
 */
#include "models/VehicleDetails.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/ModelKit.h"
#include "models/ShapeKit.h"
#include "platform/render/Mesh.h"
#include "platform/tween/TwoBoneIk.h"

namespace models {

namespace {

using content::ModelKit;
using content::ProfilePoint;
using engine::Vec3;
using K = content::VehicleKind;
using F = content::VehicleFinish;

constexpr float kLift = 0.012f;  // panes and stickers stand this far off their surface

// A side profile from the rear bumper's bottom along the underside, over both wheel arches,
// to the front, then back over `top` (front to rear).
std::vector<ProfilePoint> sideProfile(const VehicleShape& s, float rearZ, float frontZ, bool rearArch,
                                      const std::vector<ProfilePoint>& top) {
  // Each point holds z, y and the half width there. The points must run round the outline in one
  // direction, so the rear arch comes before the front one and `top` has to go from front to rear,
  // or the outline would cross itself.
  const float half = s.width * 0.5f;
  const float sill = s.wheelRadius * 0.85f;
  std::vector<ProfilePoint> p{{rearZ, sill, half}};
  const auto arch = [&](float axle) {
    const float r = s.wheelRadius + 0.07f;
    // The angle falls from 180 to 0 degrees, which walks the arch from its rear foot to its front
    // foot in seven points. With a wheel radius of 0.33 the sill is at 0.28 and the arch peaks at
    // 0.28 + 0.40 * 1.05 = 0.70, just above the wheel's top at 0.66.
    for (int i = 6; i >= 0; --i) {
      const float a = std::numbers::pi_v<float> * static_cast<float>(i) / 6.0f;
      p.push_back({axle + r * std::cos(a), sill + r * std::sin(a) * 1.05f, half});
    }
  };
  if (rearArch) arch(s.rearAxle);
  arch(s.frontAxle);
  p.push_back({frontZ, sill, half});
  p.insert(p.end(), top.begin(), top.end());
  return p;
}

void addSlab(MeshKit& kit, const std::vector<ProfilePoint>& profile) {
  kit.add(*ModelKit::slab(profile), MeshKit::at(Vec3(0.0f)));
}

// Squares of two finishes in `rows` rows along both flanks, from zFrom to zTo between the
// heights yFrom and yTo: a police car's chequer or a taxi's band.
void chequer(VehicleKit& kit, const VehicleShape& s, F a, F b, float zFrom, float zTo, float yFrom, float yTo, int rows) {
  // The rows fix the cell's height, and the column count is rounded so that whole cells fill the
  // length. A band 0.12 high in 2 rows has cells of 0.06; over a length of 1.58 that gives 26
  // columns, each stretched to 0.0608. At least one column is kept for very short bands.
  const float cell = (yTo - yFrom) / static_cast<float>(rows);
  const int columns = std::max(1, static_cast<int>(std::round((zTo - zFrom) / cell)));
  const float step = (zTo - zFrom) / static_cast<float>(columns);
  for (const float side : {-1.0f, 1.0f}) {
    // Half the usual lift puts the squares 0.006 off the flank, under the shut lines, which reach
    // 0.008 out and so stay visible across a livery.
    const float x = side * (s.width * 0.5f + kLift * 0.5f);
    for (int row = 0; row < rows; ++row)
      for (int col = 0; col < columns; ++col) {
        const float y0 = yFrom + cell * static_cast<float>(row), z0 = zFrom + step * static_cast<float>(col);
        kit.in((row + col) % 2 == 0 ? a : b)
            .face({{x, y0, z0}, {x, y0, z0 + step}, {x, y0 + cell, z0 + step}, {x, y0 + cell, z0}}, {side, 0.0f, 0.0f});
      }
  }
}

// A thin dark line down a flank: a door's shut line.
void shutLine(VehicleKit& kit, const VehicleShape& s, float z, float yFrom, float yTo) {
  // The box straddles the flank, from 0.004 inside to 0.008 outside, so no face of it coincides
  // with the paint.
  for (const float side : {-1.0f, 1.0f})
    VehicleKit::box(kit.in(F::Trim), {side * (s.width * 0.5f + 0.002f), (yFrom + yTo) * 0.5f, z}, {0.012f, yTo - yFrom, 0.022f});
}

// A mirror on an arm beside the windscreen's foot; cars carry it in their paint.
void mirrors(VehicleKit& kit, const VehicleShape& s, float z, bool car) {
  const float half = s.width * 0.5f;
  for (const float side : {-1.0f, 1.0f}) {
    if (car) {
      VehicleKit::box(kit.in(F::Trim), {side * (half + 0.02f), s.belt + 0.05f, z + 0.02f}, {0.12f, 0.04f, 0.08f});
      VehicleKit::box(kit.paint, {side * (half + 0.1f), s.belt + 0.08f, z}, {0.13f, 0.11f, 0.2f});
      // The glass lies on the housing's rear face: the housing is 0.2 deep about z, hence z - 0.1,
      // and pane lifts it off backwards.
      VehicleKit::pane(kit.in(F::Glass),
                       {{side * (half + 0.05f), s.belt + 0.04f, z - 0.1f}, {side * (half + 0.15f), s.belt + 0.04f, z - 0.1f},
                        {side * (half + 0.15f), s.belt + 0.12f, z - 0.1f}, {side * (half + 0.05f), s.belt + 0.12f, z - 0.1f}},
                       {0.0f, 0.0f, -1.0f});
    } else {
      VehicleKit::rod(kit.in(F::Trim), {side * (half - 0.02f), s.belt + 0.2f, z}, {side * (half + 0.2f), s.belt + 0.3f, z + 0.05f},
                      0.025f);
      VehicleKit::box(kit.in(F::Trim), {side * (half + 0.24f), s.belt + 0.38f, z + 0.05f}, {0.07f, 0.34f, 0.15f});
    }
  }
}

// Windows of a car's greenhouse, pillars left in the paint between them.
void carGlass(VehicleKit& kit, const VehicleShape& s, const Greenhouse& g, VehicleKind kind, float zR, float zF) {
  MeshKit& glass = kit.in(F::Glass);
  // The widths at belt and roof repeat those of the greenhouse slab in carBody, 0.08 and 0.2 in
  // from the flank. If one changes without the other, the panes float off the pillars or sink into
  // them.
  const float wB = s.width * 0.5f - 0.08f, wT = s.width * 0.5f - 0.2f, b = s.belt, h = s.height;
  // Here t is the height as a fraction from belt (0) to roof (1). For a car 1.8 wide the half
  // width goes from 0.82 to 0.70, and is 0.76 at t = 0.5.
  const auto width = [&](float t) { return wB + t * (wT - wB); };
  // The windscreen and the rear window, a pillar's width in from the sides.
  for (const float end : {1.0f, -1.0f}) {
    // The windscreen leans back from its foot and the rear window leans forward, so their runs
    // have opposite signs.
    const float foot = end > 0 ? zF : zR, run = end > 0 ? -g.screenRun : g.rearRun;
    const auto at = [&](float t, float u) { return Vec3(u * (width(t) - 0.09f), b + t * (h - b), foot + t * run); };
    VehicleKit::pane(glass, {at(0.05f, -1.0f), at(0.05f, 1.0f), at(0.93f, 1.0f), at(0.93f, -1.0f)}, {0.0f, 0.5f, end});
  }
  // Side windows: split by the B pillar (a coupe's sits far back), estates and off-roaders
  // have a quarter light behind the rear door.
  const float cabin = zF - zR, t0 = 0.1f, t1 = 0.86f;
  // carBody computes the same B pillar position for the door's shut line, and the two must agree
  // for the line to meet the pillar.
  const float zB = kind == K::Coupe ? zR + 0.34f * cabin : zF - 0.5f * cabin;
  std::vector<float> cuts{zB};
  // Cuts are listed from front to rear. With the cabin from zR to zR + 2.4, the B pillar is 1.2
  // ahead of zR and the quarter light's pillar 0.456 ahead.
  if (kind == K::Wagon || kind == K::Suv) cuts.push_back(zR + 0.38f * (zB - zR));
  // The outermost edges follow the slope of windscreen and rear window, 0.07 inside them, so the
  // end pillars keep an even width along z.
  const auto front = [&](float t) { return zF - t * g.screenRun - 0.07f; };
  const auto back = [&](float t) { return zR + t * g.rearRun + 0.07f; };
  for (const float side : {-1.0f, 1.0f}) {
    const auto at = [&](float z, float t) { return Vec3(side * width(t), b + t * (h - b), z); };
    std::vector<float> edges{back(t0)};
    // Reversing the cuts makes the edges rise in z after the rear one, so neighbours in the list
    // bound one window. One cut gives two windows, two cuts give three.
    for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) edges.push_back(*it);
    for (std::size_t i = 0; i < edges.size(); ++i) {
      const bool last = i + 1 == edges.size();
      // Inner edges stand upright, 0.06 to each side of a cut, leaving a pillar 0.12 wide. Only
      // the first window's rear edge and the last one's front edge are raked, so those take
      // different z values at t0 and t1.
      const float r0 = i == 0 ? back(t0) : edges[i] + 0.06f, r1 = i == 0 ? back(t1) : edges[i] + 0.06f;
      const float f0 = last ? front(t0) : edges[i + 1] - 0.06f, f1 = last ? front(t1) : edges[i + 1] - 0.06f;
      VehicleKit::pane(glass, {at(r0, t0), at(f0, t0), at(f1, t1), at(r1, t1)}, {side, 0.3f, 0.0f});
    }
  }
}

}  // namespace

void VehicleKit::box(MeshKit& kit, const Vec3& centre, const Vec3& size, const Vec3& eulerDegrees) {
  kit.add(*ModelKit::boxMesh(), MeshKit::at(centre, eulerDegrees, size));
}

void VehicleKit::bevel(MeshKit& kit, const Vec3& centre, const Vec3& size, float bevel, const Vec3& eulerDegrees) {
  // The bevelled box is made at its final size instead of being scaled into place, because uneven
  // scaling would stretch the bevel.
  kit.add(*ShapeKit::bevelBox(size, bevel), MeshKit::at(centre, eulerDegrees));
}

void VehicleKit::rod(MeshKit& kit, const Vec3& a, const Vec3& b, float radius) {
  const Vec3 along = b - a;
  // The rod mesh stands along y, so it is turned from up to the direction of b - a. The scale is
  // applied on the right and thus acts before that turn, stretching y to the length and x and z to
  // the radius. The two ends must differ, or there is no direction to turn to.
  engine::Mat4 place = MeshKit::at((a + b) * 0.5f) * glm::mat4_cast(engine::TwoBoneIk::fromTo(engine::kUp, along));
  kit.add(*ModelKit::rodMesh(), glm::scale(place, Vec3(radius, glm::length(along), radius)));
}

void VehicleKit::pane(MeshKit& kit, std::vector<Vec3> corners, const Vec3& outward) {
  // The normal comes from the first three corners, which therefore must not lie on one line.
  // `outward` need not be exact: only the sign of the dot product counts, so callers can list
  // corners alike for both flanks.
  Vec3 n = glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
  if (glm::dot(n, outward) < 0.0f) n = -n;
  for (Vec3& c : corners) c += n * kLift;
  kit.face(corners, n);
}

Greenhouse VehicleDetails::greenhouse(VehicleKind kind) {
  // The order is trunk, hood, rearRun, screenRun. A pickup's bed counts as its trunk, hence 2.55.
  // Kinds without a car's greenhouse return zeros, and isCar relies on that: a new car kind needs
  // its own case with a screenRun above 0.
  switch (kind) {
    case K::Sedan: return {0.9f, 1.25f, 0.55f, 0.7f};
    case K::Hatch: return {0.2f, 1.0f, 0.4f, 0.7f};
    case K::Wagon: return {0.15f, 1.25f, 0.15f, 0.7f};
    case K::Coupe: return {0.8f, 1.5f, 0.9f, 0.8f};
    case K::Suv: return {0.15f, 1.15f, 0.2f, 0.6f};
    case K::Pickup: return {2.55f, 1.25f, 0.1f, 0.6f};
    default: return {0.0f, 0.0f, 0.0f, 0.0f};
  }
}

bool VehicleDetails::hasCab(VehicleKind kind) { return kind == K::BoxTruck || kind == K::Tanker || kind == K::RampTruck; }

void VehicleDetails::carBody(VehicleKit& kit, const VehicleShape& s, const VehicleInfo& info) {
  const Greenhouse g = greenhouse(info.kind);
  const float half = s.width * 0.5f, rear = -s.length * 0.5f, nose = s.length * 0.5f;
  // zR and zF are the feet of the rear window and the windscreen at belt height. For a sedan 4.4
  // long they are -2.2 + 0.9 = -1.3 and 2.2 - 1.25 = 0.95.
  const float zR = rear + g.trunk, zF = nose - g.hood, b = s.belt, h = s.height;
  addSlab(kit.paint, sideProfile(s, rear, nose, true,
                                 {{nose, b - 0.32f, half - 0.06f}, {nose - 0.18f, b - 0.06f, half - 0.03f}, {zF, b, half},
                                  {zR, b, half}, {rear + 0.12f, b - 0.02f, half - 0.03f}, {rear, b - 0.25f, half - 0.06f}}));
  // The greenhouse in the paint, glass set into it, and the roof panel over it.
  const float roofHalf = half - 0.2f;
  // Base and roof points move inwards by the runs, which gives the raked ends that carGlass lays
  // its panes on.
  addSlab(kit.paint, {{zR, b, half - 0.08f}, {zF, b, half - 0.08f}, {zF - g.screenRun, h, roofHalf}, {zR + g.rearRun, h, roofHalf}});
  kit.paint.box({-roofHalf + 0.02f, h, zR + g.rearRun + 0.04f}, {roofHalf - 0.02f, h + 0.04f, zF - g.screenRun - 0.04f});
  carGlass(kit, s, g, info.kind, zR, zF);
  mirrors(kit, s, zF - 0.12f, true);

  // Doors: shut lines and handles between the arches.
  const float sill = s.wheelRadius * 0.85f, frontDoor = s.frontAxle - s.wheelRadius - 0.16f;
  const float zB = info.kind == K::Coupe ? zR + 0.34f * (zF - zR) : zF - 0.5f * (zF - zR);
  // The rear door starts at whichever lies further forward, the cabin's rear end or the rear arch,
  // so its line never cuts into the wheel opening.
  const float rearDoor = std::max(zR + 0.1f, s.rearAxle + s.wheelRadius + 0.14f);
  const bool fourDoors = info.kind != K::Coupe && info.kind != K::Pickup;
  for (const float z : {frontDoor, zB}) shutLine(kit, s, z, sill + 0.08f, b - 0.03f);
  if (fourDoors) shutLine(kit, s, rearDoor, sill + 0.08f, b - 0.03f);
  // Handles sit 0.25 ahead of a door's rear shut line, near the edge that opens.
  for (const float side : {-1.0f, 1.0f})
    for (const float z : {zB + 0.25f, fourDoors ? rearDoor + 0.25f : zB + 0.25f})
      VehicleKit::box(kit.in(F::Trim), {side * (half + 0.006f), b - 0.11f, z}, {0.02f, 0.035f, 0.14f});

  // The chequer starts and stops 0.12 from the wheels, which leaves 0.05 of paint beside each
  // arch.
  if (info.siren)
    chequer(kit, s, F::LiveryBlue, F::LiveryYellow, s.rearAxle + s.wheelRadius + 0.12f,
            s.frontAxle - s.wheelRadius - 0.12f, sill + 0.14f, b - 0.1f, 2);
  if (info.taxiSign)
    chequer(kit, s, F::Trim, F::Plate, s.rearAxle + s.wheelRadius + 0.12f, s.frontAxle - s.wheelRadius - 0.12f,
            b - 0.2f, b - 0.08f, 2);
  if (info.kind == K::Pickup) {
    // The shell is solid below the belt, so the bed is a dark panel lying on top of it between
    // tail and cab, edged by two slightly higher rails.
    const float bedRear = rear + 0.05f, cab = zR;
    VehicleKit::box(kit.in(F::Trim), {0.0f, b + 0.02f, (bedRear + cab) * 0.5f}, {s.width - 0.2f, 0.04f, cab - bedRear});
    for (const float side : {-1.0f, 1.0f})
      VehicleKit::box(kit.in(F::Trim), {side * (half - 0.05f), b + 0.05f, (bedRear + cab) * 0.5f}, {0.08f, 0.06f, cab - bedRear});
  }
  if (info.kind == K::Suv) {
    // Roof rails and a spare wheel on the tailgate.
    for (const float side : {-1.0f, 1.0f})
      VehicleKit::box(kit.in(F::Trim), {side * (roofHalf - 0.1f), h + 0.1f, (zR + zF) * 0.5f - 0.1f},
                      {0.05f, 0.05f, zF - zR - g.screenRun - 0.2f});
    const float r = s.wheelRadius * 0.95f;
    // A quarter turn about y points the wheel's axle along z, so it hangs flat against the tail.
    // Tyre and rim share this placement to stay concentric.
    const engine::Mat4 spare = MeshKit::at({0.0f, b - 0.05f, rear - 0.2f}, {0.0f, 90.0f, 0.0f}, Vec3(r));
    kit.in(F::Tyre).add(*ShapeKit::tyre(), spare);
    kit.in(F::Steel).add(*ShapeKit::rim(), spare);
  }
}

void VehicleDetails::boxyBody(VehicleKit& kit, const VehicleShape& s, const VehicleInfo& info) {
  const float half = s.width * 0.5f, nose = s.length * 0.5f, rear = -nose, b = s.belt, h = s.height;
  const bool cab = hasCab(info.kind), bus = info.kind == K::Bus;
  // A truck's shell starts at the back of the cab, ahead of the rear axle, and so has no rear
  // arch. The other kinds are painted along their whole length.
  const float from = cab ? nose - s.cabLength : rear;
  addSlab(kit.paint, sideProfile(s, from, nose, !cab,
                                 {{nose, b, half}, {nose - 0.35f, h - 0.05f, half - 0.05f}, {nose - 0.5f, h, half - 0.08f},
                                  {from, h, half - 0.05f}}));
  MeshKit& glass = kit.in(F::Glass);
  // The raked windscreen; a bus shows its destination along the top of it.
  const auto screen = [&](float t, float u) {
    return Vec3(u * (half - 0.05f * t - 0.12f), b + t * (h - 0.05f - b), nose - 0.35f * t);
  };
  // A bus ends its windscreen at 0.8 to leave room for the display, which covers 0.84 to 0.96 of
  // the height.
  const float screenTop = bus ? 0.8f : 0.92f;
  VehicleKit::pane(glass, {screen(0.06f, -1.0f), screen(0.06f, 1.0f), screen(screenTop, 1.0f), screen(screenTop, -1.0f)},
                   {0.0f, 0.3f, 1.0f});
  if (bus)
    VehicleKit::pane(kit.in(F::Display), {screen(0.84f, -0.8f), screen(0.84f, 0.8f), screen(0.96f, 0.8f), screen(0.96f, -0.8f)},
                     {0.0f, 0.3f, 1.0f});

  // Side windows in panes: a van has glass only in the cab doors; a bus has its front door
  // on the right, glass down to the step.
  const float bandBottom = b + 0.12f, bandTop = h - 0.22f;
  const float fromZ = cab ? from + 0.25f : info.kind == K::Van ? nose - 1.75f : rear + 0.5f, toZ = nose - 0.7f;
  // The 99 stands for undivided glass: a length of 1.05 / 99 rounds to 0 and is raised to one
  // pane. For a bus 10 long the glass runs from -4.5 to 4.3, and 8.8 / 1.3 rounds to 7 panes of
  // 1.257 each.
  const float paneLength = bus ? 1.3f : info.kind == K::Minibus ? 1.15f : 99.0f;
  const int panes = std::max(1, static_cast<int>(std::round((toZ - fromZ) / paneLength)));
  const float step = (toZ - fromZ) / static_cast<float>(panes);
  // The bus door fills the overhang ahead of the front wheel, so the shape needs enough length
  // there.
  const float doorFrom = s.frontAxle + s.wheelRadius + 0.15f, doorTo = nose - 0.45f;
  for (const float side : {-1.0f, 1.0f}) {
    const float x = side * half;
    const auto pane = [&](float z0, float z1, float y0, float y1) {
      VehicleKit::pane(glass, {{x, y0, z0}, {x, y0, z1}, {x, y1, z1}, {x, y1, z0}}, {side, 0.0f, 0.0f});
    };
    for (int i = 0; i < panes; ++i) {
      // Each pane loses 0.06 at both ends, which leaves painted pillars of 0.12 between them.
      const float z0 = fromZ + step * static_cast<float>(i) + 0.06f, z1 = z0 + step - 0.12f;
      // Panes are laid from rear to front, so the first one to come within 0.1 of the door ends
      // the row on that flank.
      if (bus && side > 0 && z1 > doorFrom - 0.1f) break;
      pane(z0, z1, bandBottom, bandTop);
    }
    if (bus && side > 0) {
      pane(doorFrom, doorTo, s.wheelRadius + 0.2f, bandTop);
      VehicleKit::box(kit.in(F::Trim), {x + 0.004f, (s.wheelRadius + 0.2f + bandTop) * 0.5f, (doorFrom + doorTo) * 0.5f},
                      {0.012f, bandTop - s.wheelRadius - 0.2f, 0.03f});
    }
  }
  const float sill = s.wheelRadius * 0.85f;
  if (!cab) {
    // Rear windows over the back doors, and the doors' shut line.
    for (const float side : {-1.0f, 1.0f}) {
      const float inner = bus ? 0.0f : 0.07f, outer = half - 0.2f;
      // A bus has a single back window across the full width, drawn in the left pass, so the right
      // pass has nothing to add.
      if (bus && side > 0) break;
      const float x0 = bus ? -outer : side * inner, x1 = bus ? outer : side * outer;
      const float y0 = bus ? (bandBottom + bandTop) * 0.5f : bandBottom;  // a bus's engine sits under its back window
      VehicleKit::pane(glass, {{x0, y0, rear}, {x1, y0, rear}, {x1, bandTop, rear}, {x0, bandTop, rear}},
                       {0.0f, 0.0f, -1.0f});
    }
    if (!bus) VehicleKit::box(kit.in(F::Trim), {0.0f, (sill + h) * 0.5f, rear - 0.004f}, {0.02f, h - sill - 0.1f, 0.012f});
  }
  if (info.kind == K::Van) {
    // fromZ is the rear edge of the cab door's glass, so this line closes that door just behind
    // it. The next one marks a taller door edge 1.33 further back.
    shutLine(kit, s, fromZ - 0.12f, sill + 0.08f, bandTop);
    shutLine(kit, s, fromZ - 1.45f, sill + 0.08f, h - 0.15f);
    for (const float side : {-1.0f, 1.0f})
      VehicleKit::box(kit.in(F::Trim), {side * (half + 0.01f), 0.98f, (rear + nose) * 0.5f - 0.1f}, {0.03f, 0.09f, s.length - 0.6f});
  }
  if (cab) shutLine(kit, s, fromZ - 0.12f, sill + 0.08f, bandTop);
  // The pod's underside is 0.01 below the roof line, so no gap shows beneath it.
  if (bus) VehicleKit::bevel(kit.in(F::Trim), {0.0f, h + 0.12f, -1.2f}, {1.5f, 0.26f, 2.2f}, 0.08f);
  mirrors(kit, s, nose - 0.4f, false);
}

VehicleDetails::Lamps VehicleDetails::lamps(const VehicleShape& s) {
  const float nose = s.length * 0.5f, half = s.width * 0.5f;
  // Lamps sit 0.37 above the axle but stay at least 0.2 below the belt. With a wheel radius of
  // 0.33 and a belt of 0.95 the height is 0.70; a belt of 0.85 pulls it down to 0.65.
  // VehicleBuilder places its lamp markers from the same result, so they move with the lamps.
  const float lampY = std::min(s.belt - 0.2f, s.wheelRadius + 0.37f);
  return {{half - 0.28f, lampY, nose + 0.02f}, {half - 0.2f, lampY + 0.05f, -nose - 0.02f}};
}

void VehicleDetails::ends(VehicleKit& kit, const VehicleShape& s, const VehicleInfo& info) {
  const float nose = s.length * 0.5f, rear = -nose, half = s.width * 0.5f;
  const float bumperY = s.wheelRadius + 0.05f;
  const bool car = isCar(info.kind);
  MeshKit& trim = kit.in(F::Trim);
  for (const float end : {1.0f, -1.0f})
    VehicleKit::bevel(trim, {0.0f, bumperY, end * (nose - 0.02f)}, {s.width + 0.04f, 0.24f, 0.2f}, 0.07f);
  const Lamps at = lamps(s);
  for (const float side : {-1.0f, 1.0f}) {
    // Multiplying by this vector flips x alone, so one set of right-hand positions serves both
    // sides.
    const Vec3 x(side, 1.0f, 1.0f);
    // The dark housing is set 0.02 further back than the lamp, whose front then stands 0.025 proud
    // of it.
    VehicleKit::box(trim, at.head * x - Vec3(0.0f, 0.0f, 0.02f), {0.46f, 0.2f, 0.05f});
    VehicleKit::bevel(kit.in(F::Headlamp), at.head * x, {0.38f, 0.14f, 0.06f}, 0.025f);
    // The offset is added before mirroring, so it points outwards on both sides. At a width of 1.8
    // the lamp is at 0.62 and the indicator at 0.87, or -0.87 on the left. The rear indicator
    // instead goes inboard of its lamp.
    VehicleKit::box(kit.in(F::Indicator), (at.head + Vec3(0.25f, 0.0f, 0.0f)) * x, {0.08f, 0.1f, 0.05f});
    VehicleKit::bevel(kit.in(F::Taillamp), at.tail * x, {0.36f, 0.17f, 0.06f}, 0.025f);
    VehicleKit::box(kit.in(F::Indicator), (at.tail - Vec3(0.27f, 0.0f, 0.0f)) * x, {0.12f, 0.08f, 0.05f});
    VehicleKit::box(kit.in(F::Reflector), {side * (half - 0.16f), bumperY, rear - 0.125f}, {0.16f, 0.05f, 0.02f});
  }
  if (hasCab(info.kind)) {
    // A truck's tall grille and the sun visor over its windscreen.
    VehicleKit::box(kit.in(F::Chrome), {0.0f, bumperY + 0.55f, nose + 0.01f}, {s.width * 0.56f, 0.62f, 0.05f});
    // Four bars, 0.15 apart, cross the chrome panel and reach 0.015 further forward than its face.
    for (int i = 0; i < 4; ++i)
      VehicleKit::box(trim, {0.0f, bumperY + 0.33f + 0.15f * static_cast<float>(i), nose + 0.04f}, {s.width * 0.5f, 0.06f, 0.02f});
    VehicleKit::box(trim, {0.0f, s.height - 0.04f, nose - 0.2f}, {s.width - 0.16f, 0.05f, 0.36f}, {-12.0f, 0.0f, 0.0f});
  } else {
    VehicleKit::box(trim, {0.0f, bumperY + 0.22f, nose + 0.01f}, {s.width * 0.42f, 0.16f, 0.05f});
    if (car && !info.siren)
      VehicleKit::box(kit.in(F::Chrome), {0.0f, bumperY + 0.27f, nose + 0.035f}, {s.width * 0.4f, 0.025f, 0.02f});
  }
  if (info.siren) {
    // A push bar before the grille.
    VehicleKit::box(trim, {0.0f, bumperY + 0.12f, nose + 0.14f}, {s.width * 0.5f, 0.06f, 0.05f});
    for (const float side : {-1.0f, 1.0f})
      VehicleKit::box(trim, {side * s.width * 0.2f, bumperY + 0.08f, nose + 0.13f}, {0.05f, 0.34f, 0.05f});
  }
  // The bumper's front face is at nose + 0.08, exactly where the plate's back begins. The rear
  // plate stands above its bumper instead, its lower edge level with the bumper's top.
  VehicleKit::box(kit.in(F::Plate), {0.0f, bumperY, nose + 0.09f}, {0.5f, 0.12f, 0.02f});
  VehicleKit::box(kit.in(F::Plate), {0.0f, bumperY + 0.18f, rear - 0.03f}, {0.5f, 0.12f, 0.02f});
  // The pipe ends 0.12 behind the tail, which brings it 0.04 past the bumper.
  if (car || info.kind == K::Van) VehicleKit::rod(kit.in(F::Chrome), {half - 0.45f, 0.24f, rear + 0.2f}, {half - 0.45f, 0.24f, rear - 0.12f}, 0.045f);
}

void VehicleDetails::load(VehicleKit& kit, const VehicleShape& s, const VehicleInfo& info) {
  // The load begins 0.08 behind the cab's shell, so a gap shows between them. The result makes
  // sense only for kinds with a cab, the ones VehicleBuilder calls this for.
  const float half = s.width * 0.5f, rear = -s.length * 0.5f, cabBack = s.length * 0.5f - s.cabLength - 0.08f;
  const float middle = (rear + cabBack) * 0.5f, h = s.height;
  MeshKit& trim = kit.in(F::Trim);
  VehicleKit::box(trim, {0.0f, s.wheelRadius + 0.3f, middle}, {s.width * 0.7f, 0.35f, cabBack - rear});
  switch (info.kind) {
    case K::BoxTruck: {
      VehicleKit::bevel(kit.accent, {0.0f, (1.05f + h) * 0.5f, middle}, {s.width, h - 1.05f, cabBack - rear}, 0.06f);
      // Ribs divide the box into bays of about one unit and are left out at both ends. A box 5.4
      // long gives 5 bays, so 4 ribs per side 1.08 apart; one shorter than 2 gets none.
      const int ribs = static_cast<int>((cabBack - rear) / 1.0f);
      for (int i = 1; i < ribs; ++i)
        for (const float side : {-1.0f, 1.0f})
          VehicleKit::box(trim, {side * (half + 0.01f), (1.05f + h) * 0.5f, rear + (cabBack - rear) * static_cast<float>(i) / static_cast<float>(ribs)},
                          {0.03f, h - 1.2f, 0.06f});
      // Rear doors: the split, and a locking bar on each.
      VehicleKit::box(trim, {0.0f, (1.05f + h) * 0.5f, rear - 0.004f}, {0.02f, h - 1.15f, 0.012f});
      for (const float x : {-0.35f, 0.35f}) VehicleKit::rod(kit.in(F::Chrome), {x, 1.15f, rear - 0.03f}, {x, h - 0.1f, rear - 0.03f}, 0.025f);
      break;
    }
    case K::Tanker: {
      // The tank fills the height between 1.1 and the vehicle's top: at h = 3.1 its radius is 1.0
      // and its centre is at 2.1. It keeps 0.3 free at the tail and 0.1 behind the cab, and must
      // be longer than its two domes of 0.4 together.
      const float radius = (h - 1.1f) * 0.5f, length = cabBack - 0.1f - (rear + 0.3f), end = 0.4f;
      const float l = length * 0.5f, y = 1.1f + radius, z = (rear + 0.3f + cabBack - 0.1f) * 0.5f;
      // A lathe turns about x, so a quarter turn about y lays the tank lengthwise. The bands use
      // the same placement and are given in positions along the tank's own axis.
      const engine::Mat4 along = MeshKit::at({0.0f, y, z}, {0.0f, 90.0f, 0.0f});
      // The outline starts and ends at radius 0, which closes the tank. Between them it swells to
      // 0.6, 0.92 and the full radius within 0.4, and the smooth shading rounds the few steps into
      // a dome.
      kit.accent.add(*ShapeKit::lathe({{-l, 0.0f}, {-l + end * 0.25f, radius * 0.6f}, {-l + end * 0.65f, radius * 0.92f},
                                       {-l + end, radius}, {l - end, radius}, {l - end * 0.65f, radius * 0.92f},
                                       {l - end * 0.25f, radius * 0.6f}, {l, 0.0f}},
                                      16, false),
                     along);
      for (const float at : {-l + end + 0.3f, 0.0f, l - end - 0.3f})
        kit.in(F::Chrome).add(*ShapeKit::lathe({{at - 0.06f, radius - 0.02f}, {at - 0.06f, radius + 0.03f},
                                                {at + 0.06f, radius + 0.03f}, {at + 0.06f, radius - 0.02f}},
                                               16, true),
                              along);
      VehicleKit::box(trim, {0.0f, y + radius + 0.02f, z}, {0.42f, 0.05f, length - 1.2f});
      for (const float dz : {-1.2f, 1.2f}) VehicleKit::rod(kit.in(F::Chrome), {0.0f, y + radius - 0.1f, z + dz}, {0.0f, y + radius + 0.1f, z + dz}, 0.24f);
      break;
    }
    default: break;
  }
  // Exhaust stack behind the cab, the fuel tank under it, guards and mud flaps.
  VehicleKit::rod(kit.in(F::Chrome), {-(half + 0.07f), 1.2f, cabBack + 0.3f}, {-(half + 0.07f), h + 0.3f, cabBack + 0.3f}, 0.07f);
  VehicleKit::rod(kit.in(F::Chrome), {-(half - 0.3f), 0.65f, cabBack - 1.3f}, {-(half - 0.3f), 0.65f, cabBack - 0.05f}, 0.26f);
  // The guard rails span from ahead of the rear wheel to the load's front end, on the right flank
  // only; the fuel tank hangs on the left.
  const float guardFrom = s.rearAxle + s.wheelRadius + 0.15f, guardTo = cabBack - 0.05f;
  for (const float y : {0.5f, 0.78f})
    VehicleKit::box(trim, {half - 0.05f, y, (guardFrom + guardTo) * 0.5f}, {0.04f, 0.07f, guardTo - guardFrom});
  // The flaps hang 0.14 behind the rear wheels and end 0.11 above the ground.
  for (const float side : {-1.0f, 1.0f})
    VehicleKit::box(trim, {side * (half - 0.35f), 0.36f, s.rearAxle - s.wheelRadius - 0.14f}, {0.5f, 0.5f, 0.03f});
}

}  // namespace models
