/*
 * Turns one run's options into service settings on the world, plus a process-wide clock shift; an
 * option left unset gets a default here, and for the sign-in answer that default depends on
 * whether the run is headless.
 */
#include "app/ServiceSetup.h"

#include <cmath>

#include "platform/core/WallClock.h"
#include "platform/games/GamesService.h"
#include "platform/host/HostService.h"
#include "platform/push/PushService.h"

namespace app {

void setUpServices(engine::World& world, const Options& options) {
  // Hours may be fractional or negative: -1.5 becomes -5400 whole seconds.
  engine::WallClock::setShift(
      std::chrono::seconds(static_cast<long long>(std::llround(options.shiftClockHours.value_or(0.0) * 3600.0))));
  auto& push = engine::PushService::of(world);
  push.setDesktopNotifications(!options.headless);
  // Links and shares reach the desktop's browser and clipboard only with a window.
  if (!options.headless) engine::HostService::of(world).useDesktop();
  if (options.openNotification) push.openOnStart(*options.openNotification);

  using Prompt = engine::GamesService::Prompt;
  // Text other than "accept" or "decline" ends up as the dialog, even in a headless run.
  const std::string answer = options.signIn.value_or(options.headless ? "accept" : "dialog");
  engine::GamesService::of(world).setPrompt(answer == "accept"    ? Prompt::Accept
                                            : answer == "decline" ? Prompt::Decline
                                                                  : Prompt::Dialog);
}

}  // namespace app
