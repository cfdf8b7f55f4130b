#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderSettings.h"

namespace engine {
class Image;
class Light;
class Material;
class Text;
}  // namespace engine

class AIcontrol;
class Gamecontrol;

// The ride's HUD and flow: read-outs the bike writes, the world curve shared by every bent
// material, and the night lighting.
class UIcontrol : public engine::Component {
 public:
  static inline engine::Ref<UIcontrol> Obj;
  static inline int Missionnumber = 0;  // the chosen mission, 0-based
  static inline bool IsTilt = true;     // steering by tilting (else the arrow buttons)
  static inline int Nooftimesintogame = 0;  // rides finished in this run (not stored)
  static inline bool Showcars = false;      // which unlock-all button the next results page shows
  static constexpr std::string_view showHelp = "showHelp";  // store key of the help panel

  // Read-outs written by the bike.
  engine::Ref<engine::Image> Boosterfillimg;
  engine::Ref<engine::Text> Ingamedistancetravelled;
  engine::Ref<engine::Text> Bikespeedtext;
  engine::Ref<engine::GameObject> Ingamecontrols;
  engine::Ref<engine::GameObject> Glasseffectimage;
  engine::Ref<engine::Text> debugText;
  engine::Ref<engine::GameObject> Camerahelpobj;
  float Distancetarget = 0.0f;
  int Missiontype = -1;  // the running mission's type, -1 outside missions

  // Objectives and counters of the ride; the bike's contacts count into them.
  int Coinstarget = 0;
  int Collectedcoincount = 0;
  int Overtakevehicletarget = 0;
  int Overtakenvehiclecount = 0;
  int OvertakeHeavyvehilcecount = 0;
  int Stuntstarget = 0;
  int Performedstunts = 0;
  bool Challengefailed = true;  // the mission or race counts as lost until it is won
  int Playerpostion = 0;        // riders past the race finish so far
  engine::Ref<engine::Text> overTakeUpdateTxt;
  engine::Ref<engine::Text> Ingamecollectedcoins;

  engine::Ref<Gamecontrol> _playerref;
  engine::Ref<AIcontrol> _AIplayerref;

  // The world curve: every bent material follows entry 0 of allMaterials; otherMaterials
  // move a little faster.
  std::vector<std::shared_ptr<engine::Material>> allMaterials;
  std::vector<std::shared_ptr<engine::Material>> otherMaterials;
  std::shared_ptr<engine::Material> sampleMat;
  engine::Vec4 targetVector{0.0f};

  // Night lighting.
  engine::Vec3 Nightcolor{0.08f, 0.09f, 0.16f};
  engine::Vec3 Nightfogcolor{0.05f, 0.06f, 0.12f};
  engine::SkyGradient Nightskybox;
  engine::Ref<engine::Light> Directionlightref;
  engine::Vec3 Directionlightcolor{0.35f, 0.4f, 0.6f};

  // Buttons of the ride: they only set the bike's run-state flags.
  void Leftmove();
  void Rightmove();
  void Idlenow();
  void Accelnow();
  void Deaccel();
  void BoosterClicked();
  void Disablebooster();

  // What the bike reports during the ride.
  void ShowScoretext(int score);
  void Showcollectedcoins();
  void Showresumepage();
  void ShowmissionFinished();
  void ShowmultiplayerLevelfinished();

  // One step of the curve towards targetVector (needLerp), or straight to it.
  void ChangeWorldCurve(bool needLerp);
  void changecuvebool();
  void applyNightLighting();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "UIcontrol"; }

 protected:
  void onCreate() override { Obj = this; }
  void onStart() override;
};
