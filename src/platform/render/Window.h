#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Window;

namespace engine {

class DeviceInput;
class Input;
class UiInput;

// The desktop window with its OpenGL 3.3 core context. Device events are turned into input
// state; closing the window asks the program to quit.
class Window {
 public:
  struct Settings {
    std::string title = "Lanesplit";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    // An OpenGL ES 3.0 context instead of desktop 3.3 core, as on the phone (for checking the
    // shaders against GLSL ES on the desktop).
    bool openGlEs = false;
    // Samples per pixel of the back buffer (multisample anti-aliasing); 0 or 1 for none.
    // Where the driver has no such context the window opens without (said once in the log).
    int msaaSamples = 0;
  };

  // nullptr, with the reason in `error`, when no window or context can be made.
  static std::unique_ptr<Window> open(const Settings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Feeds the pending device events into `input`; false once the player closed the window.
  // With a UI input set, pointer, touch, text and navigation-key events (repeats included)
  // and the drawable size go to it as well. F11 and Alt+Return are the window's own: they
  // reach no control and are counted for takeFullScreenToggles; focus changes are kept for
  // takeFocusChanges.
  bool pumpEvents(Input& input);
  void setUiInput(UiInput* ui) { ui_ = ui; }
  void clear(const Vec4& colour);
  // Shows the frame. A window whose swap never waits (SDL's offscreen driver) waits here for
  // the frame before, as a real swap chain does, so queued frames cannot pile up.
  void present();
  // Saves what the last frame drew as a PNG; false on failure.
  bool saveScreenshot(const std::string& path) const;
  // The drawable's size in pixels, as the GL surface has it.
  int width() const;
  int height() const;
  // The size of the surface the current GL context draws into; false without one.
  static bool currentDrawableSize(int& width, int& height);
  // Full screen at the desktop's size, or back to the window. The layout follows by itself:
  // every frame reads the drawable size. Where the window manager does not grant it (or
  // there is none) a borderless window over the display stands in.
  void setFullscreen(bool fullscreen);
  bool fullscreen() const;
  // Waits for the display's refresh when on (adaptive where the driver has it); false when
  // the driver refused.
  void setVsync(bool vsync);
  bool vsync() const { return vsync_; }
  // The display's refresh rate in hertz, 0 when unknown.
  double refreshRate() const;
  // F11 / Alt+Return presses since the last call.
  int takeFullScreenToggles();
  // The focus changes since the last call, in order: false lost, true gained.
  std::vector<bool> takeFocusChanges();
  bool isOpenGlEs() const { return openGlEs_; }
  // The samples per pixel the context was granted, 0 for a plain back buffer.
  int msaaSamples() const { return msaaSamples_; }

  // The window whose context is current (the last one opened and still alive), or nullptr.
  // GL objects remember the id of the context they were made in: ids are never reused, so a
  // buffer made for a closed window is never mistaken for one of a newer window.
  static Window* current();
  static std::uint64_t currentContextId();

 private:
  Window() = default;
  // Makes the SDL window and its context with `samples` per pixel; false (nothing left open)
  // with SDL's reason in `error`.
  bool create(const Settings& settings, int samples, std::string& error);
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<DeviceInput> devices_;  // pads and sensors, opened at the first pump
  std::uint64_t contextId_ = 0;
  bool openGlEs_ = false;
  int msaaSamples_ = 0;
  bool vsync_ = false;
  void checkFullscreen();
  bool fullscreen_ = false;
  bool borderless_ = false;  // full screen as a borderless window over the display
  std::uint64_t fullscreenSince_ = 0;
  struct {
    int x = 0, y = 0, w = 0, h = 0;
  } windowed_;
  std::vector<bool> focusChanges_;
  int fullScreenToggles_ = 0;
  UiInput* ui_ = nullptr;
  bool swapWaits_ = true;
  void* lastFrame_ = nullptr;  // fence after the previous frame, when the swap does not wait
};

}  // namespace engine
