#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/Program.h"

using testing_support::TempDir;

namespace {

// Runs the program in a window on a virtual X display of the given size (no window manager,
// which grants no full-screen request by itself) and returns its exit status. Leak checks are
// off for it: the X session's D-Bus library keeps an allocation for good, which is not ours.
int runOnDisplay(const std::string& screen, const std::string& args) {
  const std::string command = "xvfb-run -a -s '-screen 0 " + screen + "x24' env SDL_VIDEODRIVER=x11 " +
                              "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" +
                              std::string(LANESPLIT_BINARY) + "' " + args + " >/dev/null 2>&1";
  return std::system(command.c_str());
}

}  // namespace

// The first launch switches to full screen. The picture afterwards fills the whole display and
// is drawn everywhere: laid out for a size the window does not have, the far corner stayed
// undrawn (white) and the title and buttons fell off the right edge.
TEST(FullScreenProgram, TheFirstLaunchFillsTheDisplayAndDrawsAllOfIt) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xauth >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no xvfb-run here";
  TempDir dir;
  const std::string shot = (dir / "shot.png").string();
  ASSERT_EQ(runOnDisplay("1920x1080", "--data-dir '" + (dir / "data").string() + "' --screenshot '" + shot +
                                          "' --screenshot-at 3 --max-seconds 3.5"),
            0);
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr) << "no screenshot";
  EXPECT_EQ(w, 1920);
  EXPECT_EQ(h, 1080);
  int white = 0;
  for (int y = 0; y < h; y += 8)
    for (int x = 0; x < w; x += 8) {
      const stbi_uc* p = pixels + (static_cast<std::size_t>(y) * w + x) * 3;
      white += p[0] == 255 && p[1] == 255 && p[2] == 255;
    }
  stbi_image_free(pixels);
  EXPECT_LT(white, (w / 8) * (h / 8) / 50) << "a part of the frame was never drawn";
}
