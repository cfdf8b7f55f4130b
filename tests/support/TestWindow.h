#pragma once

#include <memory>
#include <string>

#include "platform/render/Window.h"

namespace testing_support {

// An offscreen-capable 1280x720 window without vsync for picture tests; nullptr (with the
// reason in `error`) where no GL context can be made, so the test can skip.
inline std::unique_ptr<engine::Window> openTestWindow(std::string& error, bool openGlEs = false,
                                                      int msaaSamples = 0) {
  engine::Window::Settings settings;
  settings.width = 1280;
  settings.height = 720;
  settings.vsync = false;
  settings.openGlEs = openGlEs;
  settings.msaaSamples = msaaSamples;
  return engine::Window::open(settings, error);
}

}  // namespace testing_support
