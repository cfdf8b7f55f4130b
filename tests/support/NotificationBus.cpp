/*
 * Stands in for a desktop notification service on a private D-Bus session bus, so tests can read
 * what was notified and press its actions. The constructor starts a daemon, points
 * DBUS_SESSION_BUS_ADDRESS at it and starts a thread in serve(), which claims the notifications
 * name and runs a GLib loop. Calls reach onCall on that thread and are recorded in State, where
 * shown() and clear() reach them under a mutex. The destructor ends the loop, the thread and the
 * daemon in that order, then restores the environment. Built without LANESPLIT_HAVE_LIBNOTIFY, the
 * methods do nothing and shown() is empty.
 */
#include "support/NotificationBus.h"

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#ifdef LANESPLIT_HAVE_LIBNOTIFY
#include <gio/gio.h>
#endif

namespace testing_support {

#ifdef LANESPLIT_HAVE_LIBNOTIFY

namespace {

// GLib checks incoming arguments and outgoing replies against these signatures, so a change here
// must go with the GVariant format strings in onCall.
constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  </interface>
</node>)";

}  // namespace

// The mutex covers shown and next, which the serving thread and the tests both touch. The GLib
// pointers are filled in by serve() and belong to it, so it also releases them.
struct NotificationBus::State {
  mutable std::mutex mutex;
  std::vector<Shown> shown;
  // Ids count up from 1 and are not reset by clear(). After ids 1 and 2 and a clear(), the next
  // notification gets 3, so an old id cannot be mistaken for a new one.
  std::uint32_t next = 1;
  GMainContext* context = nullptr;
  GMainLoop* loop = nullptr;
  GDBusConnection* connection = nullptr;
  bool named = false;
};

namespace {

// Runs on the serving thread. Each branch must answer the invocation once, or the caller would
// wait until its call timed out.
void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* parameters,
            GDBusMethodInvocation* invocation, gpointer data) {
  auto* state = static_cast<NotificationBus::State*>(data);
  const std::string name(method);
  if (name == "GetCapabilities") {
    const gchar* caps[] = {"actions", "body", nullptr};
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
  } else if (name == "GetServerInformation") {
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "test", "lanesplit", "1", "1.2"));
  } else if (name == "Notify") {
    const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
    guint32 replaces = 0;
    GVariantIter* actions = nullptr;
    GVariant* hints = nullptr;
    gint32 timeout = 0;
    // The "&s" strings point into parameters and are copied into Shown below. The actions iterator
    // and the hints are owned here and have to be released. The replaced id is read but not acted
    // on: a Notify that replaces id 1 still adds an entry with a new id.
    g_variant_get(parameters, "(&su&s&s&sas@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions, &hints,
                  &timeout);
    // The id stays 0 until the lock is held. Actions are kept flat as sent, with each key followed
    // by its label.
    NotificationBus::Shown shown{0, summary, body, {}};
    const gchar* action = nullptr;
    while (g_variant_iter_next(actions, "&s", &action)) shown.actions.emplace_back(action);
    g_variant_iter_free(actions);
    g_variant_unref(hints);
    {
      // The lock ends before the reply goes out, so by the time the sender has its id the entry
      // can already be read through shown().
      std::lock_guard lock(state->mutex);
      shown.id = state->next++;
      state->shown.push_back(shown);
    }
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", shown.id));
  } else {
    // A null value is sent as an empty reply. CloseNotification ends up here, so it leaves the
    // recorded list as it is and no NotificationClosed signal follows.
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }
}

}  // namespace

NotificationBus::NotificationBus() {
  // With --fork the daemon lives on after the shell ends, and its pid is the means to stop it
  // later. The address is printed on the first line and the pid on the second, and they are read
  // in that order.
  FILE* daemon = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
  if (!daemon) return;
  char address[512] = {0};
  int pid = -1;
  if (std::fgets(address, sizeof address, daemon) && std::fscanf(daemon, "%d", &pid) == 1) {
    address_ = address;
    while (!address_.empty() && (address_.back() == '\n' || address_.back() == '\r')) address_.pop_back();
    daemonPid_ = pid;
  }
  pclose(daemon);
  // Without a daemon state_ stays null, which the other methods take as the sign to do nothing,
  // and the environment is left untouched.
  if (address_.empty() || daemonPid_ <= 0) return;
  if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
    hadAddress_ = true;
    oldAddress_ = old;
  }
  // Set before the thread starts, so that code connecting to the session bus from here on finds
  // the private one.
  setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
  state_ = new State();
  thread_ = std::thread([this] { serve(); });
  // Waits until the name is owned, so a test cannot notify before anyone listens. If serve() gives
  // up, ready_ stays false and the constructor returns after the 5 seconds.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!ready_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void NotificationBus::serve() {
  State& s = *state_;
  s.context = g_main_context_new();
  // GLib delivers an object's method calls in the context that was the thread's default when the
  // object was registered. This must therefore come before the registration, or the loop below
  // would not see them.
  g_main_context_push_thread_default(s.context);
  s.loop = g_main_loop_new(s.context, FALSE);
  s.connection = g_dbus_connection_new_for_address_sync(
      address_.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, nullptr);
  if (s.connection) {
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    static const GDBusInterfaceVTable vtable{onCall, nullptr, nullptr, {}};
    g_dbus_connection_register_object(s.connection, "/org/freedesktop/Notifications", node->interfaces[0], &vtable,
                                      &s, nullptr, nullptr);
    // The registration holds its own reference to the interface, so the parsed node can go.
    g_dbus_node_info_unref(node);
    // The name is asked for after the object is registered, so a client that finds the name also
    // finds the object. Flag 4 means do not queue, and a reply of 1 means that this connection
    // became the owner.
    GVariant* reply = g_dbus_connection_call_sync(
        s.connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", "org.freedesktop.Notifications", 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 2000,
        nullptr, nullptr);
    if (reply) {
      guint32 result = 0;
      g_variant_get(reply, "(u)", &result);
      s.named = result == 1;
      g_variant_unref(reply);
    }
  }
  ready_ = s.named;
  if (s.named && !stopping_) g_main_loop_run(s.loop);
  if (s.connection) {
    g_dbus_connection_close_sync(s.connection, nullptr, nullptr);
    g_object_unref(s.connection);
  }
  g_main_loop_unref(s.loop);
  g_main_context_pop_thread_default(s.context);
  g_main_context_unref(s.context);
}

NotificationBus::~NotificationBus() {
  if (state_) {
    stopping_ = true;
    // A server that got its name runs (or is about to run) its loop: the quit waits in its queue.
    if (ready_)
      g_main_context_invoke(
          state_->context,
          [](gpointer loop) -> gboolean {
            // Runs on the serving thread, from within the loop it ends.
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
          },
          state_->loop);
    // serve() uses State until its last line, so the thread has to finish before the delete.
    if (thread_.joinable()) thread_.join();
    delete state_;
  }
  // The daemon goes last, after the serving thread has closed its connection to it.
  if (daemonPid_ > 0) kill(daemonPid_, SIGTERM);
  if (hadAddress_) setenv("DBUS_SESSION_BUS_ADDRESS", oldAddress_.c_str(), 1);
  else unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

NotificationBus& NotificationBus::shared() {
  // Created on first use and kept until the process exits, so its users share one daemon and one
  // list. Call clear() to start from an empty list.
  static NotificationBus bus;
  return bus;
}

void NotificationBus::clear() {
  if (!state_) return;
  std::lock_guard lock(state_->mutex);
  state_->shown.clear();
}

std::vector<NotificationBus::Shown> NotificationBus::shown() const {
  if (!state_) return {};
  std::lock_guard lock(state_->mutex);
  // Returns a copy made under the lock, so the caller can walk it while further notifications
  // arrive.
  return state_->shown;
}

// Plays the user's press: id is one from Shown and key one of its action keys. Neither is checked
// against the list. With no destination given the signal goes to every subscriber, and the flush
// sends it off before the method returns.
void NotificationBus::invokeAction(std::uint32_t id, const std::string& key) {
  if (!state_ || !state_->connection) return;
  g_dbus_connection_emit_signal(state_->connection, nullptr, "/org/freedesktop/Notifications",
                                "org.freedesktop.Notifications", "ActionInvoked",
                                g_variant_new("(us)", id, key.c_str()), nullptr);
  g_dbus_connection_flush_sync(state_->connection, nullptr, nullptr);
}

#else

struct NotificationBus::State {};
NotificationBus::NotificationBus() = default;
NotificationBus::~NotificationBus() = default;
NotificationBus& NotificationBus::shared() {
  static NotificationBus bus;
  return bus;
}
void NotificationBus::clear() {}
std::vector<NotificationBus::Shown> NotificationBus::shown() const { return {}; }
void NotificationBus::invokeAction(std::uint32_t, const std::string&) {}
void NotificationBus::serve() {}

#endif

}  // namespace testing_support
