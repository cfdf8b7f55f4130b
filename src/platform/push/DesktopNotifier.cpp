/*
 * Shows desktop notifications through libnotify when it is built in; otherwise the same methods do
 * nothing and report failure. show() keeps a heap object for each notification and gives its
 * address to libnotify. poll() runs the waiting GLib events, which is how a click reaches opened()
 * and the caller's handler.
 */
#include "platform/push/DesktopNotifier.h"

#include "platform/core/Log.h"

#ifdef LANESPLIT_HAVE_LIBNOTIFY
#include <libnotify/notify.h>
#endif

namespace engine {

// Owns one reference to its notification. Its address is the callback's data, so it must stay in
// place while an action can still arrive.
struct DesktopNotifier::Shown {
  std::function<void()> onOpen;
#ifdef LANESPLIT_HAVE_LIBNOTIFY
  NotifyNotification* note = nullptr;
  ~Shown() {
    if (note) g_object_unref(note);
  }
#endif
};

#ifdef LANESPLIT_HAVE_LIBNOTIFY

namespace {
void opened(NotifyNotification*, char*, gpointer data) {
  auto* shown = static_cast<DesktopNotifier::Shown*>(data);
  if (shown->onOpen) {
    // The handler is moved out and cleared before the call, so it runs once at most, and the local
    // copy lives until it returns.
    auto open = std::move(shown->onOpen);
    shown->onOpen = nullptr;
    open();
  }
}
}  // namespace

DesktopNotifier::DesktopNotifier() {
  // Only a session bus with a notification server can show anything; asking without one
  // would only produce warnings.
  if (!g_getenv("DBUS_SESSION_BUS_ADDRESS")) return;
  // libnotify is initialised once per process, so a second notifier skips that step.
  if (!notify_is_initted() && !notify_init("Lanesplit")) return;
  char *name = nullptr, *vendor = nullptr, *version = nullptr, *protocol = nullptr;
  // Fails when no server replies. The strings can then still be null, which g_free accepts.
  available_ = notify_get_server_info(&name, &vendor, &version, &protocol);
  g_free(name);
  g_free(vendor);
  g_free(version);
  g_free(protocol);
}

DesktopNotifier::~DesktopNotifier() { shown_.clear(); }

bool DesktopNotifier::show(const std::string& title, const std::string& body, std::function<void()> onOpen) {
  if (!available_) return false;
  auto shown = std::make_unique<Shown>();
  shown->onOpen = std::move(onOpen);
  shown->note = notify_notification_new(title.c_str(), body.c_str(), nullptr);
  // "default" is the action a server triggers when the notification itself is clicked. Moving the
  // unique_ptr into shown_ later doesn't move the object, so this address stays valid.
  notify_notification_add_action(shown->note, "default", "Open", NOTIFY_ACTION_CALLBACK(opened), shown.get(),
                                 nullptr);
  GError* error = nullptr;
  if (!notify_notification_show(shown->note, &error)) {
    Log::error(std::string("desktop notification failed: ") + (error ? error->message : "unknown"));
    if (error) g_error_free(error);
    return false;
  }
  shown_.push_back(std::move(shown));
  return true;
}

// FALSE means don't wait: the loop ends as soon as no event is ready, so a frame is not held up.
void DesktopNotifier::poll() {
  if (!available_) return;
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

#else

DesktopNotifier::DesktopNotifier() = default;
// Defined here because Shown is incomplete in the header and the vector must be able to destroy
// it.
DesktopNotifier::~DesktopNotifier() = default;
bool DesktopNotifier::show(const std::string&, const std::string&, std::function<void()>) { return false; }
void DesktopNotifier::poll() {}

#endif

}  // namespace engine
