#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>
#include <stb_image_write.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/Input.h"
#include "platform/ui/UiEventFeed.h"
#include "platform/ui/UiInput.h"

namespace engine {

namespace {

Window* gCurrentWindow = nullptr;
std::uint64_t gNextContextId = 1;

std::optional<Key> keyFromScancode(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_W: return Key::W;
    case SDL_SCANCODE_A: return Key::A;
    case SDL_SCANCODE_S: return Key::S;
    case SDL_SCANCODE_D: return Key::D;
    case SDL_SCANCODE_Q: return Key::Q;
    case SDL_SCANCODE_E: return Key::E;
    case SDL_SCANCODE_F: return Key::F;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    default: break;
  }
  // The remaining letters and the digits, in the order the Key list has them.
  constexpr struct {
    SDL_Scancode code;
    Key key;
  } kMore[] = {
      {SDL_SCANCODE_B, Key::B}, {SDL_SCANCODE_C, Key::C}, {SDL_SCANCODE_G, Key::G}, {SDL_SCANCODE_H, Key::H},
      {SDL_SCANCODE_I, Key::I}, {SDL_SCANCODE_J, Key::J}, {SDL_SCANCODE_K, Key::K}, {SDL_SCANCODE_L, Key::L},
      {SDL_SCANCODE_M, Key::M}, {SDL_SCANCODE_N, Key::N}, {SDL_SCANCODE_O, Key::O}, {SDL_SCANCODE_P, Key::P},
      {SDL_SCANCODE_R, Key::R}, {SDL_SCANCODE_T, Key::T}, {SDL_SCANCODE_U, Key::U}, {SDL_SCANCODE_V, Key::V},
      {SDL_SCANCODE_X, Key::X}, {SDL_SCANCODE_Y, Key::Y}, {SDL_SCANCODE_Z, Key::Z},
  };
  for (const auto& m : kMore)
    if (m.code == code) return m.key;
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
  if (code == SDL_SCANCODE_0) return Key::Digit0;
  return std::nullopt;
}

// The GL interface SDL made the context with, from the video driver it runs on.
enum class GlApi { Glx, Egl, Unknown };
GlApi currentGlApi() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return GlApi::Unknown;
  const std::string_view name(driver);
  if (name == "x11")
    return SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE) ? GlApi::Egl : GlApi::Glx;
  if (name == "offscreen" || name == "wayland" || name == "kmsdrm") return GlApi::Egl;
  return GlApi::Unknown;
}

// The offscreen driver draws into a surface made once, at the window's first size: it cannot
// follow a switch to its pretend desktop, so there full screen keeps the window's size.
bool surfaceFollowsWindow() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return !driver || std::string_view(driver) != "offscreen";
}

// SDL's video and the GL driver start with the first window and stay up until the program
// ends: the driver keeps a few allocations for the whole process, which leak checks would
// blame on us once its library were unloaded, and reloading it for every window (tests open
// many) is slow.
bool startVideo(std::string& error) {
  static bool started = false;
  if (started) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_GL_LoadLibrary(nullptr);
  started = true;
  return true;
}

}  // namespace

bool Window::create(const Settings& settings, int samples, std::string& error) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, settings.openGlEs ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      settings.openGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             settings.width, settings.height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  if (!window_ || !context_) {
    error = SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  // What the back buffer really has (SDL may echo the request).
  GLint granted = 0;
  glGetIntegerv(GL_SAMPLES, &granted);
  msaaSamples_ = granted > 1 ? granted : 0;
  return true;
}

std::unique_ptr<Window> Window::open(const Settings& settings, std::string& error) {
  if (!startVideo(error)) return nullptr;
  std::unique_ptr<Window> w(new Window());
  if (!w->create(settings, settings.msaaSamples, error)) {
    if (settings.msaaSamples <= 1) return nullptr;
    // Multisampling is a nicety: a window without it is still the game.
    static bool told = false;
    if (!std::exchange(told, true))
      Log::info("display: no context with " + std::to_string(settings.msaaSamples) +
                "x multisampling here (" + error + "); drawing without it");
    error.clear();
    if (!w->create(settings, 0, error)) return nullptr;
  }
  w->setVsync(settings.vsync);
  const char* driver = SDL_GetCurrentVideoDriver();
  w->swapWaits_ = !(driver && std::string_view(driver) == "offscreen");
  w->openGlEs_ = settings.openGlEs;
  w->contextId_ = gNextContextId++;
  gCurrentWindow = w.get();
  return w;
}

Window::~Window() {
  if (gCurrentWindow == this) gCurrentWindow = nullptr;
  if (lastFrame_) glDeleteSync(static_cast<GLsync>(lastFrame_));
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
}

bool Window::pumpEvents(Input& input) {
  bool open = true;
  if (!devices_) devices_ = std::make_unique<DeviceInput>();
  checkFullscreen();
  const Vec2 drawable(static_cast<float>(width()), static_cast<float>(height()));
  if (ui_) ui_->setScreenSize(drawable);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    devices_->handleEvent(e, input);
    const bool fullScreenKey =
        e.type == SDL_KEYDOWN && !e.key.repeat &&
        (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
         (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)));
    if (fullScreenKey) {
      // The switch belongs to the window, not to whatever control has the focus.
      fullScreenToggles_ += 1;
      continue;
    }
    if (ui_) feedUiEvent(*ui_, e, window_, drawable);
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) break;
        if (auto key = keyFromScancode(e.key.keysym.scancode)) input.setKey(*key, e.type == SDL_KEYDOWN);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_FINGERDOWN: input.noteTouch(); break;
      case SDL_WINDOWEVENT:
        // Some GL drivers (Mesa's software one under X) keep drawing into a buffer of the old
        // size until the context is made current again: a full-screen switch would show the
        // new layout cut to the old window, the rest never drawn.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SDL_GL_MakeCurrent(window_, context_);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusChanges_.push_back(false);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focusChanges_.push_back(true);
        break;
      default: break;
    }
  }
  return open;
}

void Window::clear(const Vec4& colour) {
  glViewport(0, 0, width(), height());
  glClearColor(colour.r, colour.g, colour.b, colour.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Window* Window::current() { return gCurrentWindow; }

std::uint64_t Window::currentContextId() { return gCurrentWindow ? gCurrentWindow->contextId_ : 0; }

void Window::present() {
  SDL_GL_SwapWindow(window_);
  if (swapWaits_) return;
  GLsync done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (auto* previous = static_cast<GLsync>(lastFrame_)) {
    glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1000000000));
    glDeleteSync(previous);
  }
  lastFrame_ = done;
}

bool Window::currentDrawableSize(int& width, int& height) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  if (!window || !SDL_GL_GetCurrentContext()) return false;
  // What the GL surface really is: SDL's own figure follows the size it asked for, which a
  // window manager may refuse or grant late (full screen without a manager stays a window).
  unsigned w = 0, h = 0;
  switch (currentGlApi()) {
    case GlApi::Glx:
      if (Display* display = glXGetCurrentDisplay()) {
        const GLXDrawable drawable = glXGetCurrentDrawable();
        if (drawable) {
          glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
          glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
        }
      }
      break;
    case GlApi::Egl: {
      const EGLDisplay display = eglGetCurrentDisplay();
      const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
      EGLint ew = 0, eh = 0;
      if (display != EGL_NO_DISPLAY && surface != EGL_NO_SURFACE &&
          eglQuerySurface(display, surface, EGL_WIDTH, &ew) &&
          eglQuerySurface(display, surface, EGL_HEIGHT, &eh)) {
        w = static_cast<unsigned>(std::max(ew, 0));
        h = static_cast<unsigned>(std::max(eh, 0));
      }
      break;
    }
    case GlApi::Unknown: break;
  }
  if (w > 0 && h > 0) {
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
  }
  SDL_GL_GetDrawableSize(window, &width, &height);
  return width > 0 && height > 0;
}

int Window::width() const {
  int w = 0, h = 0;
  if (gCurrentWindow != this || !currentDrawableSize(w, h)) SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  if (gCurrentWindow != this || !currentDrawableSize(w, h)) SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

bool Window::saveScreenshot(const std::string& path) const {
  const int w = width();
  const int h = height();
  if (w <= 0 || h <= 0) return false;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  // A multisampled back buffer is read as one of its samples by some drivers (Mesa's): it is
  // resolved into a plain buffer first, as the swap would.
  GLuint resolved = 0, colour = 0;
  if (msaaSamples_ > 0) {
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glGenFramebuffers(1, &resolved);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
  }
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (resolved != 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glDeleteFramebuffers(1, &resolved);
    glDeleteRenderbuffers(1, &colour);
  }
  stbi_flip_vertically_on_write(1);  // GL rows run bottom to top
  return stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4) != 0;
}

void Window::setFullscreen(bool fullscreen) {
  if (fullscreen == fullscreen_) return;
  fullscreen_ = fullscreen;
  if (!surfaceFollowsWindow()) return;
  if (fullscreen) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    fullscreenSince_ = SDL_GetTicks64();
    return;
  }
  if (borderless_) {
    borderless_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
  }
  SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
  SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

bool Window::fullscreen() const { return fullscreen_; }

void Window::checkFullscreen() {
  constexpr Uint64 kGrace = 700;  // ms a window manager gets to grant the request
  if (!fullscreen_ || borderless_ || !surfaceFollowsWindow()) return;
  if (SDL_GetTicks64() - fullscreenSince_ < kGrace) return;
  SDL_Rect bounds{};
  int w = 0, h = 0;
  if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &bounds) != 0 ||
      gCurrentWindow != this || !currentDrawableSize(w, h) || (w >= bounds.w && h >= bounds.h)) {
    fullscreenSince_ = ~Uint64{0} / 2;  // granted, or nothing to compare: look no more
    return;
  }
  // No window manager (or one that ignores the request): a borderless window over the whole
  // display does the same for the player.
  Log::info("display: full screen was not granted; a borderless window covers the display instead");
  SDL_SetWindowFullscreen(window_, 0);
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, bounds.x, bounds.y);
  SDL_SetWindowSize(window_, bounds.w, bounds.h);
  borderless_ = true;
}

void Window::setVsync(bool vsync) {
  // Adaptive sync first (a late frame tears instead of waiting a whole refresh), then plain.
  vsync_ = vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
  if (!vsync) SDL_GL_SetSwapInterval(0);
}

double Window::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 0.0;
  return mode.refresh_rate;
}

int Window::takeFullScreenToggles() { return std::exchange(fullScreenToggles_, 0); }

std::vector<bool> Window::takeFocusChanges() { return std::exchange(focusChanges_, {}); }

}  // namespace engine
