#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderSettings.h"
#include "raceflow/Missiondata.h"

namespace engine {
class AudioClip;
class AudioSource;
class Image;
class Light;
class Material;
class Text;
}  // namespace engine

class AIcontrol;
class Gamecontrol;

// The ride's HUD and flow, from the countdown to the results page: it prepares the ride for the
// chosen mode, runs the countdown, the mission timer and the continue offer, pays the ride's
// coins once, and leads back to the menu. It never moves the bike: the buttons only set the
// bike's run-state flags, and the bike reports coins, objectives and crashes back here.
// It also keeps the world curve shared by every bent material and the night lighting.
class UIcontrol : public engine::Component {
 public:
  static inline engine::Ref<UIcontrol> Obj;
  static inline int Missionnumber = 0;  // the chosen mission, 0-based
  static inline bool IsTilt = true;     // steering by tilting (else the arrow buttons); lasts the run
  static inline int Nooftimesintogame = 0;  // rides finished in this run (not stored)
  static inline bool Showcars = false;      // which unlock-all button the next results page shows
  static constexpr std::string_view showHelp = "showHelp";  // store key of the help panel

  // Read-outs written by the bike.
  engine::Ref<engine::Image> Boosterfillimg;
  engine::Ref<engine::Text> Ingamedistancetravelled;
  engine::Ref<engine::Text> Bikespeedtext;
  engine::Ref<engine::GameObject> Ingamecontrols;
  engine::Ref<engine::GameObject> Glasseffectimage;
  engine::Ref<engine::Text> debugText;  // always written, shown only under debugHud
  static inline bool debugHud = false;  // --debug-hud: the diagnostic line shows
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

  // The mission list, indexed by Missionnumber, and the running mission's clock.
  std::vector<Missiondata> Allmissions;
  float Missiontimervalue = 0.0f;  // seconds left
  float Min = 0.0f;                // minutes and seconds last shown
  float Sec = 0.0f;
  bool Timerstopped = false;       // the time ran out and the timer has not been restarted
  int Multiplayertargetdistance = 0;  // race length in distance units, drawn at ride start
  int Multiplayerrewardvalue = 0;     // coins for winning the race, drawn at ride start
  float resettimervalue = 5.0f;       // seconds left on the continue offer
  bool toggleIndex = false;           // the objective banner is shown on demand
  std::vector<std::string> Exclamatorytexts{"EXCELLENT!", "AWESOME!", "AWESTRUCK!", "SUPERB!", "GIGANTIC!"};

  // Texts of the ride and its results page.
  engine::Ref<engine::Text> Introtext;
  engine::Ref<engine::Text> Travelleddistance;  // results: distance ridden
  engine::Ref<engine::Text> Collectedcoins;     // results: coins of the ride
  engine::Ref<engine::Text> Missiontimershowtext;
  engine::Ref<engine::Text> Overtakecounttext;
  engine::Ref<engine::Text> Totalcoins;  // results: the wallet
  engine::Ref<engine::Text> MissionText;
  engine::Ref<engine::Text> Experttext;
  engine::Ref<engine::Text> Multiplayertext;
  std::vector<engine::Ref<engine::Text>> Scoretexts;  // score pop-ups; each hides itself

  // Panels and buttons.
  engine::Ref<engine::GameObject> Pauseset;
  engine::Ref<engine::GameObject> Resumpageset;  // the continue offer
  engine::Ref<engine::Image> Resumeimage;        // its radial countdown
  engine::Ref<engine::GameObject> Levelcompleteset;  // the results page
  engine::Ref<engine::GameObject> Loadingset;
  engine::Ref<engine::GameObject> Missionobj;  // objective banner
  engine::Ref<engine::GameObject> Missiontimerobj;
  engine::Ref<engine::GameObject> Tiltcontrols;
  engine::Ref<engine::GameObject> Arrowkeycontrols;
  engine::Ref<engine::GameObject> Tiltcontrolbutton;
  engine::Ref<engine::GameObject> Arrowcontrolbutton;
  engine::Ref<engine::GameObject> Multiplayerset;  // race progress bar
  engine::Ref<engine::GameObject> Playericon;
  engine::Ref<engine::GameObject> AIplayericon;
  engine::Ref<engine::GameObject> Multiplayertextobj;
  engine::Ref<engine::GameObject> Unlockallbikebtn;
  engine::Ref<engine::GameObject> Unlockallchallengesbtn;
  engine::Ref<engine::GameObject> missionToggleButton;
  engine::Ref<engine::GameObject> helpObj;
  engine::Ref<engine::GameObject> Experttextobj;
  // The start countdown: the panel, its badge and one picture per step.
  engine::Ref<engine::GameObject> Countdownset;
  engine::Ref<engine::Image> Countdownimg;
  engine::Ref<engine::GameObject> Count3;
  engine::Ref<engine::GameObject> Count2;
  engine::Ref<engine::GameObject> Count1;
  engine::Ref<engine::GameObject> Countgo;

  // Music (entry 0 the ride, entry 1 the results) and the horn.
  engine::Ref<engine::AudioSource> Playbgaudiosource;
  std::vector<std::shared_ptr<const engine::AudioClip>> Allclips;
  engine::Ref<engine::AudioSource> carHornSrc;
  std::shared_ptr<const engine::AudioClip> carHornClip;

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

  // Buttons of the ride: steering, throttle, brake and booster only set the bike's flags.
  void Leftmove();
  void Rightmove();
  void Idlenow();
  void Accelnow();
  void Deaccel();
  void BoosterClicked();
  void Disablebooster();
  void BlowHorn();
  void Showarrowcontrol();  // selects tilt steering (the panel then offers the arrows)
  void ShowTitlcontrol();   // selects the arrow buttons (the panel then offers tilt)
  void HideHelp();          // for good: stores "showHelp" = "false"
  void Showpauseset();      // time scale 0: everything in game time waits
  void Hidepauseset();
  void Homeclicked();       // ends the ride from the pause menu with the results page
  void Showmoregamesfunc();
  void watchvideobuttonclicked();  // the continue offer's video
  void watchvideoRewardclicked();  // the results page's video for 1000 coins
  void Nextbuttonclicked();        // leaves the results page for the menu
  void MissionObjToggle();
  void AutoToggleRotate();

  // The ride's flow.
  void CheckForPopup();
  void StartCountDown();
  void StartMission();
  void Showmissiontimer();
  void Resumegamenow();  // continue after a crash or a time-out

  // What the bike reports during the ride.
  void ShowScoretext(int score);
  void Showcollectedcoins();
  void Showresumepage();
  void ShowmissionFinished();
  void ShowmultiplayerLevelfinished();
  // The results page and the payout. However the ride ended, and however often it is asked
  // for, it shows and pays once per ride.
  void Showresultspage();
  bool resultsShown() const { return resultsShown_; }

  // One step of the curve towards targetVector (needLerp), or straight to it.
  void ChangeWorldCurve(bool needLerp);
  void changecuvebool();
  void applyNightLighting();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "UIcontrol"; }

 protected:
  void onCreate() override { Obj = this; }
  void onStart() override;
  void onPhysicsStep() override;
  void onAfterFrame() override;

 private:
  engine::Routine countdown();
  void placeAhead(const char* templateName, int distanceUnits);
  void showCountPicture(const engine::Ref<engine::GameObject>& picture);
  void playMusic(std::size_t entry, bool loop, float volume);
  // The page reports to the ad scheduler (InGame, LC, LF, PreLF), the rewarded-video request
  // (the callback gets true when the video was watched to the end), the muting of the traffic.
  void runPageActions(int page, int level, int score);
  void requestRewardVideo(std::function<void(bool)> callback);
  void muteTraffic();
  void holdStill();
  void payIntoWallet(int coins, const char* what, const std::function<void()>& sameCommit = {});

  bool resultsShown_ = false;
  bool raceDecided_ = false;
  bool missionFinished_ = false;
  std::optional<int> missionsOpened_;  // the mission count a won mission stores with its payout
};
