#pragma once

#include <stb_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Window.h"

namespace testing_support {

// A screenshot read back from its PNG: what a player (and --screenshot) gets of the frame.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  engine::Vec3 at(int x, int y) const {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  static Picture load(const std::string& path) {
    Picture pic;
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &pic.width, &pic.height, &channels, 4);
    if (data) {
      pic.rgba.assign(data, data + static_cast<std::size_t>(pic.width) * pic.height * 4);
      stbi_image_free(data);
    }
    return pic;
  }
};

// Saves the window's last frame under the test temp folder as `name` and returns its path
// (empty when the save failed).
inline std::string screenshotPath(const engine::Window& window, const std::string& name) {
  const std::string path = (std::filesystem::path(testing::TempDir()) /
                            ("lanesplit-" + std::to_string(getpid()) + "-" + name + ".png")).string();
  return window.saveScreenshot(path) ? path : std::string();
}

}  // namespace testing_support
