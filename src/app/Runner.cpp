/*
 * Runs the game once as the command line asks and reports how it went. runMain parses the
 * arguments and answers help and version itself; run checks the files it needs, fills a World with
 * engine, store, ads and services, loads the first scene and hands the frame loop to runHeadless
 * or runWindowed. Both loops share one Session, which plays the script before a frame, checks the
 * limits after it and keeps the exit status and reason. The figures are copied into a RunReport
 * while the World still exists; the summary and the JSON report are made from that copy after it
 * is gone.
 */
#include "app/Runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "app/Autopilot.h"
#include "app/EngineSetup.h"
#include "app/Fingers.h"
#include "app/ScriptPlayer.h"
#include "app/ServiceSetup.h"
#include "content/Content.h"
#include "content/FirstSceneSettings.h"
#include "content/RideStart.h"
#include "menus/PlayerSettings.h"
#include "platform/render/Display.h"
#include "raceflow/UIcontrol.h"
#include "ride/Gamecontrol.h"
#include "ride/RideStats.h"
#include "platform/ads/AdService.h"
#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/net/WebClient.h"
#include "platform/ui/UiSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/purchases/PurchaseService.h"
#include "platform/store/Prefs.h"

namespace app {

namespace {

// Each headless tick gets this same step, so 600 frames hand the world 10 s however fast the
// machine gets through them.
constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr double kDefaultFramesPerSecond = 60.0;  // when the display does not say its rate
constexpr double kListTargetsSeconds = 3.0;       // --list-targets alone: the first page has shown
// Decides both when an autopilot is created and whether the report carries ride figures.
constexpr const char* kRideScene = "Ingame";

// Quotes and escapes a string for the report. Bytes from 0x80 up are copied unchanged, so UTF-8
// text comes through as it was.
std::string jsonString(const std::string& s) {
  std::string out = "\"";
  for (const char ch : s) {
    // A plain char may be signed: the UTF-8 byte 0xC3 would then be negative, pass the c < 0x20
    // test and be escaped as a control character.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

// Fixed notation keeps exponents out of the report: 12.5 is written as 12.500000.
std::string number(double v) {
  std::ostringstream out;
  out.precision(6);
  out << std::fixed << v;
  return out.str();
}

// The loop shared by both runners: script, frame, and the reasons to stop.
class Session {
 public:
  // Keeps references only, so the options, the world and the script slot must outlive the session.
  Session(const Options& options, engine::World& world, std::optional<ScriptPlayer>& script)
      : options_(options), world_(world), script_(script) {}

  // Before a frame: plays the script. False when the run must end.
  bool beforeFrame() {
    if (!script_) return true;
    // Running and Finished both take the default branch. A script that has played its last step
    // therefore does not end the run; a quit step, a failure or one of the other limits does.
    switch (script_->advance()) {
      case ScriptPlayer::Status::Failed:
        engine::Log::error("play script failed: " + script_->failure());
        status_ = kExitScript;
        reason_ = "script-failed";
        return false;
      case ScriptPlayer::Status::Quit:
        reason_ = "quit";
        return false;
      default:
        return true;
    }
  }

  // After a frame: the limits of the command line. False when the run must end.
  bool afterFrame() {
    if (options_.untilScene) {
      // The history is searched rather than the current scene, so a scene entered and left between
      // two checks still counts.
      const auto& history = world_.sceneHistory();
      if (std::find(history.begin(), history.end(), *options_.untilScene) != history.end()) {
        reason_ = "until-scene";
        return false;
      }
    }
    // The tolerance absorbs rounding in the summed frame times: 180 steps of 1/60 s may add up to
    // a hair under 3 and would otherwise cost one more frame. Unscaled time keeps the limit
    // independent of the game's time scale.
    if (options_.maxSeconds && world_.clock().unscaledTime() + 1e-9 >= *options_.maxSeconds) {
      reason_ = "max-seconds";
      return false;
    }
    if (world_.quitRequested()) {
      reason_ = "quit";
      return false;
    }
    return true;
  }

  // For a stop the session cannot see itself, such as a closed window. The status is left alone,
  // so such an end counts as success.
  void end(std::string reason) { reason_ = std::move(reason); }
  int status() const { return status_; }
  const std::string& reason() const { return reason_; }

 private:
  const Options& options_;
  engine::World& world_;
  std::optional<ScriptPlayer>& script_;
  int status_ = kExitOk;
  std::string reason_ = "quit";
};

void runHeadless(const Options& options, engine::World& world, Session& session) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  while (session.beforeFrame()) {
    world.tick(kHeadlessFrame);
    if (!session.afterFrame()) break;
    if (options.realTime) {
      // A demo a person watches: frame n is due n / 60 s after the start.
      const std::chrono::duration<double> elapsed(world.clock().frameCount() * kHeadlessFrame);
      // Each due time is counted from the start, not from the previous frame, so sleep errors do
      // not add up: frame 90 is due at 1.5 s. After a slow frame the following sleeps shrink or
      // vanish until the run has caught up.
      const auto due = start + std::chrono::duration_cast<Clock::duration>(elapsed);
      std::this_thread::sleep_until(due);
    }
  }
}

// --- the window's pacing and display mode, as the command line and the settings ask ---
class WindowPacing {
 public:
  WindowPacing(const Options& options, engine::Window& window, engine::World& world)
      : options_(options), window_(window), world_(world) {}

  // Applies what the settings (or F11) changed since the last frame; call once a frame.
  void update() {
    engine::Display& display = engine::Display::of(world_);
    // The display is asked again for each toggle, so two presses within one frame switch there and
    // back instead of asking for the same mode twice.
    for (int toggles = window_.takeFullScreenToggles(); toggles > 0; --toggles)
      PlayerSettings::setFullScreen(world_, !display.fullScreen());
    if (display.fullScreen() != window_.fullscreen()) window_.setFullscreen(display.fullScreen());
    // --uncapped measures the raw frame rate: no vsync and no sleep, whatever the settings say.
    const bool vsync = !options_.uncapped && display.vsync();
    // The first call always sets vsync, whatever the window reports; later calls do so only when
    // the wanted value differs from the window's.
    if (!applied_ || vsync != window_.vsync()) window_.setVsync(vsync);
    applied_ = true;
    // Losing focus pauses the application and regaining it resumes. The changes are passed on one
    // by one, so a quick loss and return between two frames still reaches the world as both.
    for (const bool focused : window_.takeFocusChanges()) world_.applicationPause(!focused);
  }

  // Frames a second at most, 0 for no cap: --uncapped, then --fps-cap, then the setting.
  double framesPerSecond() const {
    if (options_.uncapped) return 0.0;
    if (options_.fpsCap) return *options_.fpsCap;
    const int cap = engine::Display::of(world_).frameCap();
    if (cap == engine::Display::kUncapped) return 0.0;
    if (cap != engine::Display::kCapFollowsDisplay) return cap;
    const double rate = window_.refreshRate();
    // A rate of zero or less means the display did not give one.
    return rate > 0.0 ? rate : kDefaultFramesPerSecond;
  }

 private:
  const Options& options_;
  engine::Window& window_;
  engine::World& world_;
  bool applied_ = false;
};

// Reads the sample count from the renderer, so the engine must be installed and any --quality
// preset applied before this is called. Without a renderer or a usable window size the window's
// own defaults stand.
engine::Window::Settings windowSettings(const Options& options, engine::World& world) {
  engine::Window::Settings settings;
  if (const auto* renderer = world.subsystem<engine::Renderer>()) settings.msaaSamples = renderer->quality().msaaSamples;
  if (options.windowSize)
    if (const auto size = parseWindowSize(*options.windowSize)) {
      settings.width = size->width;
      settings.height = size->height;
    }
  return settings;
}

// Returns a failure only when no window opens. How the run itself ended, a failed script included,
// is left in the session for the caller to read.
int runWindowed(const Options& options, engine::World& world, Session& session) {
  std::string error;
  auto window = engine::Window::open(windowSettings(options, world), error);
  if (!window) {
    std::cerr << "lanesplit: could not open a window (" << error << "); try --headless\n";
    return kExitFailure;
  }
  window->setUiInput(&engine::UiSystem::of(world).input());
  using Clock = std::chrono::steady_clock;
  WindowPacing pacing(options, *window, world);
  // Taken after the window has opened, so the time spent opening it is not charged to the first
  // frame.
  auto last = Clock::now();
  bool screenshotTaken = false;
  while (true) {
    // Events come before the script and the tick, so input takes effect in the same frame. A
    // closed window ends the run here, without another tick.
    if (!window->pumpEvents(world.input())) {
      session.end("window-closed");
      break;
    }
    pacing.update();
    if (!session.beforeFrame()) break;
    const auto now = Clock::now();
    world.tick(std::chrono::duration<double>(now - last).count());
    // The step runs from tick to tick, so it includes the script, the present and the sleep, and
    // no time is lost between frames.
    last = now;
    if (options.screenshotFile && !screenshotTaken &&
        world.clock().unscaledTime() >= options.screenshotAt.value_or(0.0)) {
      // Set before saving, so a failed save is logged once and not tried again on each later
      // frame. With no time given, the picture is of the first frame.
      screenshotTaken = true;
      if (!window->saveScreenshot(*options.screenshotFile))
        engine::Log::error("screenshot could not be saved to " + *options.screenshotFile);
    }
    window->present();
    if (!session.afterFrame()) break;
    if (const double framesPerSecond = pacing.framesPerSecond(); framesPerSecond > 0.0) {
      // Menus need not burn a whole core when vsync is off or unavailable.
      const auto spent = Clock::now() - now;
      const auto cap = std::chrono::duration<double>(1.0 / framesPerSecond);
      // The time spent includes any wait for vsync inside present, so that is not waited for
      // twice. At 60 frames a second a frame that took 10 ms sleeps for about 6.7 ms more.
      if (spent < cap) std::this_thread::sleep_for(cap - spent);
    }
  }
  return kExitOk;
}

// Holds the program-wide shield flag for the length of a scope, clearing it on each way out, early
// returns included. It cannot be copied, because the copy's destructor would clear the flag while
// the run still needs it.
struct ShieldedRun {
  explicit ShieldedRun(bool on) { Gamecontrol::Shieldedride = on; }
  ~ShieldedRun() { Gamecontrol::Shieldedride = false; }
  ShieldedRun(const ShieldedRun&) = delete;
  ShieldedRun& operator=(const ShieldedRun&) = delete;
};

// The player's store account lives beside the game's data, in a file of its own.
void installStore(engine::World& world, const Options& options, const std::filesystem::path& dataDir) {
  engine::PurchaseService::Settings store;
  store.listingFile = engine::dataPath("purchases/listing.xml");
  // With prefs that are not persistent the store gets an empty path instead of the data folder.
  // The world's prefs must therefore be in place before this is called.
  store.accountDir = world.prefs().persistent() ? dataDir : std::filesystem::path();
  // Both a missing --store and a name the service does not know end up as Approve.
  store.answer = engine::PurchaseService::answerNamed(options.store.value_or("approve"))
                     .value_or(engine::PurchaseService::Answer::Approve);
  // A headless run has nobody at the screen to answer a purchase question.
  store.askPlayer = !options.headless;
  world.addSubsystem<engine::PurchaseService>(world, store);
}

// --- what the terminal shows a player ---
void printSummary(const RunReport& report) {
  if (!report.ride) {
    std::cout << "no ride this run\n";
    return;
  }
  const RideFigures& f = *report.ride;
  std::ostringstream line;
  // With fixed notation this rounds the distance to a whole number: 1234.6 prints as 1235.
  line.precision(0);
  line << std::fixed << "ride: distance " << f.distance << ", coins " << f.coins << ", overtakes "
       << f.overtakes << ", crashes " << f.crashes;
  if (!f.raceWinner.empty()) line << ", race won by the " << f.raceWinner;
  std::cout << line.str() << '\n';
}

// Covered buttons are listed apart from the showing ones, since a script cannot touch them until
// the pop-up is gone.
void printTargets(engine::World& world) {
  std::cout << "buttons showing now (play-script targets):\n";
  for (const std::string& line : visibleTargets(world)) std::cout << "  " << line << '\n';
  const std::vector<std::string> covered = coveredTargets(world);
  if (covered.empty()) return;
  std::cout << "under a pop-up now (close it first):\n";
  for (const std::string& line : covered) std::cout << "  " << line << '\n';
}

bool writeReport(const std::string& path, const RunReport& report) {
  std::ofstream out(path, std::ios::trunc);
  out << reportJson(report) << '\n';
  // A failed open leaves the stream in a failed state, the write then does nothing, and false
  // comes back.
  return static_cast<bool>(out);
}

}  // namespace

// The tallies are statics shared by the whole program, so this has to run before another ride
// changes them. The two texts are copied into strings the figures own.
RideFigures RideFigures::current() {
  RideFigures f;
  f.distance = RideStats::distance;
  f.coins = RideStats::coins;
  f.payout = RideStats::payout;
  f.overtakes = RideStats::overtakes;
  f.heavyOvertakes = RideStats::heavyOvertakes;
  f.crashes = RideStats::crashes;
  f.boosts = RideStats::boosts;
  f.magnets = RideStats::magnets;
  f.vehiclesInstantiated = RideStats::vehiclesInstantiated;
  f.vehiclesParked = RideStats::vehiclesParked;
  f.peakActiveBodies = RideStats::peakActiveBodies;
  f.raceWinner = std::string(RideStats::raceWinner);
  f.missionResult = std::string(RideStats::missionResult);
  f.jumps = RideStats::jumps;
  return f;
}

namespace {
std::string rideJson(const RideFigures& f) {
  const std::pair<const char*, int> counts[] = {
      {"coins", f.coins},
      {"payout", f.payout},
      {"overtakes", f.overtakes},
      {"heavy_overtakes", f.heavyOvertakes},
      {"crashes", f.crashes},
      {"boosts", f.boosts},
      {"magnets", f.magnets},
      {"jumps", f.jumps},
      {"vehicles_instantiated", f.vehiclesInstantiated},
      {"vehicles_parked", f.vehiclesParked},
      {"peak_active_bodies", f.peakActiveBodies},
  };
  // Distance stands outside the table because it is a double. As it is always written first, every
  // later entry can begin with a comma.
  std::string out = "{\"distance\":" + number(f.distance);
  for (const auto& [key, value] : counts) out += ",\"" + std::string(key) + "\":" + std::to_string(value);
  // An undecided race leaves the key out altogether rather than writing an empty string; the
  // mission result works the same way.
  if (!f.raceWinner.empty()) out += ",\"race_winner\":" + jsonString(f.raceWinner);
  if (!f.missionResult.empty()) out += ",\"mission_result\":" + jsonString(f.missionResult);
  return out + "}";
}
}  // namespace

// Builds the object by hand in a fixed key order. No scenes gives an empty array, and a run
// without a ride has no "ride" key.
std::string reportJson(const RunReport& report) {
  std::string scenes = "[";
  for (std::size_t i = 0; i < report.scenes.size(); ++i)
    scenes += (i ? "," : "") + jsonString(report.scenes[i]);
  scenes += "]";
  return "{\"frames\":" + std::to_string(report.frames) + ",\"game_seconds\":" + number(report.gameSeconds) +
         ",\"wall_seconds\":" + number(report.wallSeconds) + ",\"scenes\":" + scenes +
         ",\"exit_reason\":" + jsonString(report.exitReason) +
         (report.ride ? ",\"ride\":" + rideJson(*report.ride) : std::string()) + "}";
}

int run(const Options& options) {
  engine::Log::instance().setTerminal(options.verbose ? engine::Log::Terminal::Verbose
                                                      : engine::Log::Terminal::Quiet);
  std::optional<PlayScript> script;
  if (options.scriptFile) {
    // Parsed before anything is set up, so a bad script ends the program without opening the data
    // folder or a window.
    PlayScriptResult parsed = loadPlayScript(*options.scriptFile);
    if (!parsed.ok()) {
      std::cerr << "lanesplit: " << parsed.error << '\n';
      return kExitUsage;
    }
    script = std::move(parsed.script);
  }
  if (options.logFile && !engine::Log::instance().openFile(*options.logFile)) {
    std::cerr << "lanesplit: cannot write the log file " << *options.logFile << '\n';
    return kExitUsage;
  }
  // Found before the run, not after it: a report that cannot be written would waste the run.
  if (options.reportFile && !std::ofstream(*options.reportFile, std::ios::app)) {
    // The check opened the file for appending, which leaves an earlier report intact while testing
    // that it can be written. The old contents are replaced only when writeReport runs at the end.
    std::cerr << "lanesplit: cannot write the report " << *options.reportFile << '\n';
    return kExitFailure;
  }

  std::string adsError;
  engine::ads::AdSettings adSettings = engine::ads::AdSettings::fromFile(engine::dataPath("ads/networks.txt"), adsError);
  // Command-line overrides go on top of the file's settings, and only if the file was read without
  // error, so the first error is the one shown.
  if (adsError.empty() && options.ads) adSettings.apply(*options.ads, adsError);
  if (!adsError.empty()) {
    std::cerr << "lanesplit: " << adsError << '\n';
    return kExitUsage;
  }

  // The bike reads it for the whole run; it is put back so a run never leaks it into the next.
  const ShieldedRun shielded(options.shielded);
  UIcontrol::debugHud = options.debugHud;
  // Wall time covers setup and loading as well as the frames, and is read after the World has been
  // destroyed.
  const auto wallStart = std::chrono::steady_clock::now();
  int status = kExitOk;
  // Declared outside the block so that it outlives the World it is filled from.
  RunReport report;
  {
    engine::World world;
    // One seed feeds both the world's random numbers and the ad service. Without --seed it differs
    // from run to run.
    const std::uint64_t seed = options.seed.value_or(std::random_device{}());
    world.random().setSeed(seed);
    const std::filesystem::path dataDir =
        options.dataDir ? std::filesystem::path(*options.dataDir) : engine::Prefs::defaultDataDir();
    engine::Log::notice(versionText());
    engine::Log::notice("game data: " + engine::dataRoot().string());
    engine::Log::notice("progress: " + dataDir.string());
    // Must come before the player settings and the store, which both work from the world's prefs.
    world.setPrefs(engine::Prefs::open(dataDir));
    // Two copies on one folder would each save their own wallet over the other's.
    if (world.prefs().inUseElsewhere()) {
      std::cerr << "lanesplit: another copy of the game is using the data folder " << dataDir.string()
                << "; close it first\n";
      return kExitFailure;
    }
    installEngine(world, options.headless);
    world.setDrawn(!options.headless);  // a headless run never draws a picture
    // Applied ahead of the --quality preset below, so that the command line has the last word.
    PlayerSettings::apply(world);
    // Options has refused any name but the presets'.
    if (const auto quality = options.quality ? engine::RenderQuality::named(*options.quality) : std::nullopt)
      if (auto* renderer = world.subsystem<engine::Renderer>()) renderer->setQuality(*quality);
    world.addSubsystem<engine::ads::AdService>(world, adSettings, seed);
    installStore(world, options, dataDir);
    setUpServices(world, options);
    content::registerAll(world);
    // Scenes are known only once the content is registered. A misspelt name would never turn up in
    // the history, and the limit would never stop the run.
    if (options.untilScene && !world.hasScene(*options.untilScene)) {
      std::cerr << "lanesplit: --until-scene names no scene: " << *options.untilScene << '\n';
      return kExitUsage;
    }

    // Registered before the first scene loads, so a ride started straight from the command line is
    // noticed too.
    if (options.autopilot) {
      // Each ride scene gets its own rider, however the ride was reached.
      world.addSceneLoadedListener([&world](const engine::SceneInfo& scene) {
        if (scene.name == kRideScene) world.createObject("Autopilot").addComponent<Autopilot>();
      });
    }

    // Declared after the world, so it is destroyed first. It is created before any scene loads, so
    // its log listener also hears what loading writes.
    std::optional<ScriptPlayer> player;
    if (script) player.emplace(std::move(*script), world);
    // --list-targets alone stops once the first page shows.
    Options limits = options;
    if (options.listTargets && !options.scriptFile && !options.maxSeconds && !options.untilScene)
      limits.maxSeconds = kListTargetsSeconds;
    // Gets the adjusted limits rather than the options, and refers to them for the whole loop.
    Session session(limits, world, player);

    engine::WebClient& web = engine::WebClient::of(world);
    // The web client is set up before the first scene, whose objects load their configuration
    // through it.
    web.setOffline(options.offline);
    if (options.configCa) web.setCaFile(*options.configCa);
    content::FirstSceneSettings::hostOverride = options.configHost;
    // A ride given on the command line passes through the first scene too: its objects
    // (and the configuration they load) are there for the whole run.
    bool started = world.loadSceneNow(content::kFirstScene);
    if (started && options.ride) started = content::startRide(world, *options.ride);
    if (!started) {
      std::cerr << "lanesplit: no such ride: " << options.ride.value_or("") << '\n' << usageText();
      return kExitUsage;
    }
    if (options.headless) {
      runHeadless(options, world, session);
    } else {
      status = runWindowed(options, world, session);
    }
    // Has to come before applicationQuit, while the page the run ended on is still up.
    if (options.listTargets) printTargets(world);
    world.applicationQuit();
    // A window that failed to open keeps its own status; otherwise the script's result decides.
    if (status == kExitOk) status = session.status();
    report.frames = world.clock().frameCount();
    report.gameSeconds = world.clock().time();
    report.scenes = world.sceneHistory();
    report.exitReason = session.reason();
    const auto& scenes = report.scenes;
    // The ride tallies mean something only if the ride scene was reached at some point.
    if (std::find(scenes.begin(), scenes.end(), kRideScene) != scenes.end())
      report.ride = RideFigures::current();
  }
  report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  if (options.summary) printSummary(report);
  if (options.reportFile && !writeReport(*options.reportFile, report)) {
    std::cerr << "lanesplit: cannot write the report " << *options.reportFile << '\n';
    // An earlier failure is kept: a failed script still exits with 3, not 1, when the report
    // cannot be written either.
    if (status == kExitOk) status = kExitFailure;
  }
  engine::Log::instance().closeFile();
  return status;
}

int runMain(int argc, char** argv) {
  OptionsResult parsed = parseOptions(argc, argv);
  if (!parsed.ok()) {
    std::cerr << "lanesplit: " << parsed.error << "\n" << usageText();
    return kExitUsage;
  }
  // Refers into parsed, which lives until run returns.
  const Options& options = *parsed.options;
  if (options.help) {
    std::cout << usageText();
    return kExitOk;
  }
  if (options.version) {
    std::cout << versionText() << '\n';
    return kExitOk;
  }
  return run(options);
}

}  // namespace app
