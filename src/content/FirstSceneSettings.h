#pragma once

#include <optional>
#include <string>

class AdManager;

namespace content {

// The values the first scene gives its AdManager, read at start from the data file
// "first_scene.xml" so a publisher changes them without a rebuild: the game's category and
// package identifier, the configuration host, the share link, the coin rewards and any
// built-in configuration value it wants to differ. A missing or broken file leaves the
// values compiled in (and says so in the log).
struct FirstSceneSettings {
  // The command line's word on the host (--config-host), over the file's.
  static inline std::optional<std::string> hostOverride;

  // The embedded host: the data folder's confighost/, laid out as the server is.
  static std::string embeddedHost();
  // Reads the file into `ad`; false (and an error line) when it could not be read whole.
  static bool apply(AdManager& ad, const std::string& path);
  static std::string defaultPath();
};

}  // namespace content
