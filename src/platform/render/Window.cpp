#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <optional>
#include <string_view>
#include <vector>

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
    default: return std::nullopt;
  }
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

std::unique_ptr<Window> Window::open(const Settings& settings, std::string& error) {
  if (!startVideo(error)) return nullptr;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, settings.openGlEs ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      settings.openGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                settings.width, settings.height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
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
  const Vec2 drawable(static_cast<float>(width()), static_cast<float>(height()));
  if (ui_) ui_->setScreenSize(drawable);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    devices_->handleEvent(e, input);
    if (ui_) feedUiEvent(*ui_, e, window_, drawable);
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) break;
        if (auto key = keyFromScancode(e.key.keysym.scancode)) input.setKey(*key, e.type == SDL_KEYDOWN);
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

int Window::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

bool Window::saveScreenshot(const std::string& path) const {
  const int w = width();
  const int h = height();
  if (w <= 0 || h <= 0) return false;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  stbi_flip_vertically_on_write(1);  // GL rows run bottom to top
  return stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4) != 0;
}

void Window::setFullscreen(bool fullscreen) {
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace engine
