/*
 * Plays the part of a push service on the local machine, keeping the device's ids and the
 * notifications in a database file. A notification starts as scheduled, becomes shown when due,
 * and ends as opened or cleared. frameEnd() drives it: it collects desktop clicks, delivers what
 * is due and then runs the queued callbacks. Handlers and answers for the game go through later()
 * and don't run inside the call that caused them. Until finishInit() has run, posts are refused
 * and opens are held back.
 */
#include "platform/push/PushService.h"

#include <random>

#include "platform/core/Log.h"
#include "platform/push/DesktopNotifier.h"
#include "platform/store/ServiceFile.h"

namespace engine {

namespace {

// data may be NULL, for a notification without extra data, and send_after is a whole number so
// that due times can be compared and sorted in SQL.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS device(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS notifications(id INTEGER PRIMARY KEY AUTOINCREMENT, app_id TEXT NOT NULL, "
    "player_id TEXT NOT NULL, body TEXT NOT NULL, data TEXT, send_after INTEGER NOT NULL, "
    "state TEXT NOT NULL CHECK(state IN ('scheduled','shown','opened','cleared')));";
// Counted in bytes, not characters: an accented letter takes two or more in UTF-8.
constexpr std::size_t kMaxBody = 2000;

std::string randomHex(std::size_t digits) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device rd;
  std::string out;
  for (std::size_t i = 0; i < digits; ++i) out += kHex[rd() % 16];
  return out;
}

// Groups 32 hex digits as 8-4-4-4-12. Index 12 is the first digit of the third group, where a UUID
// holds its version; 4 means random.
std::string newUserId() {
  std::string h = randomHex(32);
  h[12] = '4';
  return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20);
}

nlohmann::json errors(const std::string& why) { return {{"errors", nlohmann::json::array({why})}}; }

// Reads columns by position, in the order kSelect names them. Parsing runs without exceptions, and
// data that is not valid JSON becomes null instead of stopping the read.
PushService::Scheduled fromRow(const ServiceFile::Row& r) {
  PushService::Scheduled n;
  n.id = std::to_string(r.integer(0));
  n.body = r.text(1);
  const std::string data = r.text(2);
  n.data = data.empty() ? nlohmann::json() : nlohmann::json::parse(data, nullptr, false);
  if (n.data.is_discarded()) n.data = nullptr;
  n.sendAfter = WallClock::fromUnix(r.integer(3));
  n.state = r.text(4);
  return n;
}

// Callers append their own WHERE and ORDER BY. Changing the columns means changing fromRow() as
// well.
constexpr const char* kSelect = "SELECT id, body, data, send_after, state FROM notifications";

}  // namespace

// The handlers go straight into the service, so setting one again replaces the earlier one.
PushService::Init& PushService::Init::handleNotificationReceived(NotificationHandler handler) {
  service_.received_ = std::move(handler);
  return *this;
}
PushService::Init& PushService::Init::handleNotificationOpened(NotificationHandler handler) {
  service_.opened_ = std::move(handler);
  return *this;
}
void PushService::Init::endInit() { service_.finishInit(); }

PushService::PushService(World& world) : world_(world) {}
PushService::~PushService() = default;

// The first call creates the service, so callers need not set it up beforehand.
PushService& PushService::of(World& world) {
  if (auto* s = world.subsystem<PushService>()) return *s;
  return world.addSubsystem<PushService>(world);
}

// The file is opened at first use and then kept.
ServiceFile& PushService::file() {
  if (!file_) file_ = ServiceFile::besideStore(world_.prefs(), kFileName, kSchema);
  return *file_;
}

void PushService::say(const std::string& line) const {
  if (logLevel_ != LogLevel::None) Log::info("push: " + line);
}

// Uses unscaled time, so callbacks still come when the game's time is slowed or paused.
void PushService::later(std::function<void()> call) {
  pending_.add(world_.clock().unscaledTime() + kCallbackDelay, std::move(call));
}

void PushService::setLogLevel(LogLevel log, LogLevel) { logLevel_ = log; }

// Only notes the app id; the service starts when endInit() is called on the returned object.
PushService::Init PushService::startInit(const std::string& appId, const std::string&) {
  appId_ = appId;
  return Init(*this);
}

void PushService::setInFocusDisplaying(Display display) { display_ = display; }

void PushService::addPermissionObserver(std::function<void(const PermissionState&)> observer) {
  // The state is taken now and handed over later, unlike the subscription observer below, which
  // reads it when the call runs.
  if (observer) later([observer, state = permissionState()] { observer(state); });
}
void PushService::addSubscriptionObserver(std::function<void(const SubscriptionState&)> observer) {
  if (observer) later([this, observer] { observer(subscriptionState()); });
}
void PushService::addEmailSubscriptionObserver(std::function<void(bool)> observer) {
  if (observer) later([observer] { observer(false); });
}

// Loads the device's ids, or creates and stores them on first use, so they stay the same between
// runs. A non-empty userId_ marks the work as done. The two ids are checked separately: a missing
// token alone is replaced without changing the user id.
void PushService::ensureDevice() {
  if (!userId_.empty()) return;
  file().run("SELECT key, value FROM device", {}, [this](const ServiceFile::Row& r) {
    if (r.text(0) == "user_id") userId_ = r.text(1);
    if (r.text(0) == "push_token") pushToken_ = r.text(1);
  });
  if (userId_.empty()) {
    userId_ = newUserId();
    file().run("INSERT OR REPLACE INTO device(key, value) VALUES('user_id', ?1)", {userId_});
  }
  if (pushToken_.empty()) {
    pushToken_ = randomHex(64);
    file().run("INSERT OR REPLACE INTO device(key, value) VALUES('push_token', ?1)", {pushToken_});
  }
}

// Can be called before initialisation: the ids are filled in, but the device does not count as
// subscribed yet.
PushService::SubscriptionState PushService::subscriptionState() {
  ensureDevice();
  const std::string token = tokenMissing_ ? std::string() : pushToken_;
  return {initialised_ && !token.empty(), userId_, token};
}

void PushService::idsAvailable(std::function<void(const std::string&, const std::string&)> callback) {
  ensureDevice();
  if (!callback) return;
  // The token is chosen when the callback runs, so a change of tokenMissing_ in between is still
  // seen.
  later([this, callback] { callback(userId_, tokenMissing_ ? std::string() : pushToken_); });
}

// Returns the first reason to refuse the request, or nothing when it is acceptable. It compares
// against userId_, so ensureDevice() must have run.
std::optional<std::string> PushService::refusal(const nlohmann::json& request) const {
  if (!request.is_object()) return "the request is not an object";
  const auto contents = request.find("contents");
  // The order of the tests matters: each makes the next access valid, as reading a missing key of
  // a const JSON object is undefined.
  if (contents == request.end() || !contents->is_object() || !contents->contains("en") ||
      !(*contents)["en"].is_string() || (*contents)["en"].get<std::string>().empty())
    return "contents needs an \"en\" text";
  if ((*contents)["en"].get<std::string>().size() > kMaxBody) return "contents is too long";
  const auto players = request.find("include_player_ids");
  if (players == request.end() || !players->is_array() || players->size() != 1 || !(*players)[0].is_string())
    return "include_player_ids needs one player id";
  if ((*players)[0].get<std::string>() != userId_) return "include_player_ids names an unknown player";
  const auto sendAfter = request.find("send_after");
  if (sendAfter == request.end() || !sendAfter->is_string()) return "send_after needs a date";
  if (!DateText::parseUniversalFull(sendAfter->get<std::string>()))
    return "send_after is not a date: " + sendAfter->get<std::string>();
  // data is optional, but when present it must be an object whose values are all texts.
  if (const auto data = request.find("data"); data != request.end()) {
    if (!data->is_object()) return "data is not an object";
    for (const auto& [key, value] : data->items())
      if (!value.is_string()) return "data \"" + key + "\" is not a text";
  }
  return std::nullopt;
}

// Stores a valid request as a scheduled row and answers through one of the two callbacks, either
// of which may be empty. A fault in the request itself is reported ahead of the service being
// unavailable or not initialised.
void PushService::postNotification(const nlohmann::json& request, JsonCallback onSuccess, JsonCallback onFailure) {
  ensureDevice();
  std::optional<std::string> why = refusal(request);
  if (!why && postsFail_) why = "the service is unavailable";
  if (!why && !initialised_) why = "the service has not been initialised";
  if (why) {
    say("post refused: " + *why);
    later([onFailure, why = *why] {
      if (onFailure) onFailure(errors(why));
    });
    return;
  }
  // Has a value here because refusal() has already parsed the same text.
  const auto sendAfter = *DateText::parseUniversalFull(request["send_after"].get<std::string>());
  const std::string body = request["contents"]["en"].get<std::string>();
  const auto data = request.find("data");
  const ServiceFile::Value dataText = data == request.end() ? ServiceFile::Value(nullptr) : data->dump();
  if (!file().run("INSERT INTO notifications(app_id, player_id, body, data, send_after, state) "
                  "VALUES(?1, ?2, ?3, ?4, ?5, 'scheduled')",
                  {appId_, userId_, body, dataText, WallClock::toUnix(sendAfter)})) {
    later([onFailure] {
      if (onFailure) onFailure(errors("the schedule could not be written"));
    });
    return;
  }
  // Read straight after the insert, before another one could change it.
  const std::string id = std::to_string(file().lastInsertId());
  say("notification " + id + " scheduled for " + DateText::roundTrip(sendAfter));
  // The new notification may be due before the one nextDue_ was set for. A date in the past is
  // delivered at the next frameEnd().
  refreshNextDue();
  later([onSuccess, id] {
    if (onSuccess) onSuccess({{"id", id}, {"recipients", 1}});
  });
}

// Only notifications on show are cleared; scheduled ones still come, so nextDue_ needs no refresh.
void PushService::clearNotifications() { file().run("UPDATE notifications SET state = 'cleared' WHERE state = 'shown'"); }

// Returns every notification in whatever state, in the order they were posted.
std::vector<PushService::Scheduled> PushService::schedule() {
  std::vector<Scheduled> out;
  file().run(std::string(kSelect) + " ORDER BY id", {}, [&](const ServiceFile::Row& r) { out.push_back(fromRow(r)); });
  return out;
}

// Turning it on twice keeps the existing notifier. Turning it off destroys it, and with it the
// handlers of notifications already shown.
void PushService::setDesktopNotifications(bool on) {
  if (on && !desktop_) desktop_ = std::make_unique<DesktopNotifier>();
  if (!on) desktop_.reset();
}

void PushService::finishInit() {
  ensureDevice();
  // Must be set before the waiting ids are replayed, or open() would put them back in
  // opensWaiting_.
  initialised_ = true;
  say("started for app " + appId_);
  // Everything due by now fell due while the game was not listening: it waits in the tray.
  deliverDue(false);
  std::vector<std::string> waiting;
  waiting.swap(opensWaiting_);
  for (const std::string& id : waiting) open(id);
}

void PushService::refreshNextDue() {
  nextDue_.reset();
  // MIN over no rows still returns one row, holding NULL, so the column is tested and nextDue_
  // stays empty when nothing is scheduled.
  file().run("SELECT MIN(send_after) FROM notifications WHERE state = 'scheduled'", {},
             [this](const ServiceFile::Row& r) {
               if (!std::holds_alternative<std::nullptr_t>(r.columns.at(0))) nextDue_ = WallClock::fromUnix(r.integer(0));
             });
}

// Shows everything due and finds the next due time. With rows due at 100 and 250 and the clock at
// 200, the first is shown and nextDue_ becomes 250. `received` says whether the game should hear
// of them as they arrive.
void PushService::deliverDue(bool received) {
  std::vector<Scheduled> due;
  file().run(std::string(kSelect) + " WHERE state = 'scheduled' AND send_after <= ?1 ORDER BY send_after, id",
             {WallClock::toUnix(WallClock::now())}, [&](const ServiceFile::Row& r) { due.push_back(fromRow(r)); });
  // The rows were collected first, so the query is finished before its table is updated. Marking a
  // row shown keeps the next pass from delivering it again.
  for (const Scheduled& n : due) {
    file().run("UPDATE notifications SET state = 'shown' WHERE id = ?1", {std::stoll(n.id)});
    show(n);
    if (received && received_) {
      say("notification " + n.id + " received: " + n.body);
      const Notification note{n.id, n.body, display_ == Display::Notification ? "Notification" : "InAppAlert", n.data};
      later([this, note] {
        // Tested again because the handler may have been removed since the call was queued.
        if (received_) received_(note);
      });
    }
  }
  refreshNextDue();
}

// Without a desktop notifier the log line is all there is to see. A click comes back through
// poll() into open() with the same id.
void PushService::show(const Scheduled& n) {
  say("notification " + n.id + " shown: " + n.body);
  if (!desktop_) return;
  const std::string id = n.id;
  desktop_->show("Lanesplit", n.body, [this, id] { open(id); });
}

// Handles a notification being opened, whether by a desktop click or an id passed in. Ids that
// arrive before initialisation wait for finishInit().
void PushService::open(const std::string& id) {
  if (!initialised_) {
    opensWaiting_.push_back(id);
    return;
  }
  long long key = 0;
  try {
    // Throws when the text is not a number or doesn't fit; either way the id is treated as
    // unknown.
    key = std::stoll(id);
  } catch (...) {
    say("no notification " + id);
    return;
  }
  std::optional<Scheduled> found;
  file().run(std::string(kSelect) + " WHERE id = ?1", {key}, [&](const ServiceFile::Row& r) { found = fromRow(r); });
  if (!found) {
    say("no notification " + id);
  } else if (found->state == "opened") {
    say("notification " + id + " was opened already");
  } else if (found->state == "cleared") {
    say("notification " + id + " was cleared");
  } else if (found->state == "scheduled" && found->sendAfter > WallClock::now()) {
    say("notification " + id + " is not due yet");
  } else {
    // Also reached by a row that is due but still scheduled, when the click beats the next
    // frameEnd(). nextDue_ is then out of date, but the next deliverDue() finds nothing for it and
    // refreshes it. The new state makes a second open do nothing.
    file().run("UPDATE notifications SET state = 'opened' WHERE id = ?1", {key});
    say("notification " + id + " opened");
    const Notification note{found->id, found->body, "Notification", found->data};
    later([this, note] {
      if (opened_) opened_(note);
    });
  }
}

// Clicks and deliveries come first because both can queue callbacks, and the queue is run last.
// Comparing with nextDue_ avoids a database query in each frame.
void PushService::frameEnd(World&) {
  if (desktop_) desktop_->poll();
  if (initialised_ && nextDue_ && *nextDue_ <= WallClock::now()) deliverDue(true);
  pending_.runDue(world_.clock().unscaledTime());
}

}  // namespace engine
