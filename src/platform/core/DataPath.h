#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {

// Where a file of the game's data folder (fonts, sounds, settings) lives, given its path
// relative to that folder ("sounds/coin.wav"). The first root holding the file wins:
//   1. $LANESPLIT_DATA_DIR, when set;
//   2. ../share/lanesplit/ beside the executable's folder (an installed game: bin/lanesplit);
//   3. a data/ folder next to the executable (an unpacked archive);
//   4. the source tree's data/ folder (LANESPLIT_SOURCE_DATA_DIR, for builds and tests).
// When no root holds it, the path under the first root that exists is returned, so the
// caller's "cannot open" message names a sensible place.
std::filesystem::path dataPath(std::string_view relative);
// The roots above that exist as folders, in that order.
std::vector<std::filesystem::path> dataRoots();

// The folder the data comes from: the first root above that holds the fonts (every run needs
// them). Printed at start-up so a player can tell an installed copy from a build.
std::filesystem::path dataRoot();

}  // namespace engine
