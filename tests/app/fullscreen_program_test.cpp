#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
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

// The share of the picture (sampled every 8th pixel) that is pure white: never drawn. Sets the
// picture's size; -1 when there is no picture.
double undrawnShare(const std::string& shot, int& w, int& h, int topRows = 0) {
  int channels = 0;
  stbi_uc* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 3);
  if (!pixels) return -1.0;
  const int rows = topRows > 0 ? std::min(topRows, h) : h;
  int white = 0, seen = 0;
  for (int y = 0; y < rows; y += topRows > 0 ? 1 : 8)
    for (int x = 0; x < w; x += 8, ++seen) {
      const stbi_uc* p = pixels + (static_cast<std::size_t>(y) * w + x) * 3;
      white += p[0] == 255 && p[1] == 255 && p[2] == 255;
    }
  stbi_image_free(pixels);
  return seen ? static_cast<double>(white) / seen : -1.0;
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
  int w = 0, h = 0;
  const double undrawn = undrawnShare(shot, w, h);
  ASSERT_GE(undrawn, 0.0) << "no screenshot";
  EXPECT_EQ(w, 1920);
  EXPECT_EQ(h, 1080);
  EXPECT_LT(undrawn, 0.02) << "a part of the frame was never drawn";
}

// SDL's offscreen driver cannot resize its surface, and its display is 1024x768: the first
// launch's full-screen switch left pictures laid out at that size in the 1280x720 surface,
// their top 48 rows never drawn. The window keeps its size there and every row is drawn.
TEST(FullScreenProgram, UnderTheOffscreenDriverTheFirstLaunchsPicturesStayWhole) {
  TempDir dir;
  const std::string shot = (dir / "shot.png").string();
  const std::string command = "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                              std::string(LANESPLIT_BINARY) + "' --data-dir '" + (dir / "data").string() +
                              "' --screenshot '" + shot + "' --screenshot-at 3 --max-seconds 3.5 >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  int w = 0, h = 0;
  EXPECT_EQ(undrawnShare(shot, w, h, 48), 0.0) << "the top rows were never drawn";
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  EXPECT_LT(undrawnShare(shot, w, h), 0.02);
}
