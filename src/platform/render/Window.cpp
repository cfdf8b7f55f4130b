#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <optional>
#include <vector>

#include "platform/input/DeviceInput.h"
#include "platform/input/Input.h"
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

std::optional<UiInput::NavKey> navKeyFromScancode(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_TAB: return UiInput::NavKey::Tab;
    case SDL_SCANCODE_LEFT: return UiInput::NavKey::Left;
    case SDL_SCANCODE_RIGHT: return UiInput::NavKey::Right;
    case SDL_SCANCODE_UP: return UiInput::NavKey::Up;
    case SDL_SCANCODE_DOWN: return UiInput::NavKey::Down;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return UiInput::NavKey::Return;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return UiInput::NavKey::Escape;
    case SDL_SCANCODE_BACKSPACE: return UiInput::NavKey::Backspace;
    default: return std::nullopt;
  }
}

// Mouse, touch, text and navigation keys for the UI, in drawable pixels.
void feedUi(UiInput& ui, const SDL_Event& e, SDL_Window* window, const Vec2& drawable) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  const Vec2 perPoint = ww > 0 && wh > 0 ? drawable / Vec2(static_cast<float>(ww), static_cast<float>(wh)) : Vec2(1.0f);
  auto finger = [](SDL_FingerID id) { return UiInput::kFirstTouch + static_cast<int>(id & 0xFFFF); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      const Vec2 at = Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * perPoint;
      e.type == SDL_MOUSEBUTTONDOWN ? ui.pointerDown(UiInput::kMouse, at) : ui.pointerUp(UiInput::kMouse, at);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      ui.pointerMove(UiInput::kMouse, Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * perPoint);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const Vec2 at = Vec2(e.tfinger.x, e.tfinger.y) * drawable;
      const int id = finger(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) ui.pointerDown(id, at);
      else if (e.type == SDL_FINGERUP) ui.pointerUp(id, at);
      else ui.pointerMove(id, at);
      break;
    }
    case SDL_TEXTINPUT: ui.textInput(e.text.text); break;
    case SDL_KEYDOWN:
      if (auto key = navKeyFromScancode(e.key.keysym.scancode)) ui.navKey(*key, (e.key.keysym.mod & KMOD_SHIFT) != 0);
      break;
    default: break;
  }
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
  w->openGlEs_ = settings.openGlEs;
  w->contextId_ = gNextContextId++;
  gCurrentWindow = w.get();
  return w;
}

Window::~Window() {
  if (gCurrentWindow == this) gCurrentWindow = nullptr;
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
    if (ui_) feedUi(*ui_, e, window_, drawable);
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

void Window::present() { SDL_GL_SwapWindow(window_); }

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
