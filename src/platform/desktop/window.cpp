/*
 * Opens an SDL window with a GL ES context and turns SDL events into stage, touch, mouse and key
 * callbacks. The constructor tries EGL and then the native way, picks a sample count, and measures
 * the window before showing it. From then on, size events measure again, and most callbacks run
 * straight from handle(). Resizes are the exception: they only set a flag, which deliverPending()
 * turns into one event. Stage size, scale and orientation are shared state that pointer mapping
 * and turns both rely on.
 */
#include "platform/desktop/window.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace platform::desktop {
namespace {

constexpr int kMostSamples = 16;
// Serves both as the ceiling for requested frame rates and as the fastest display that swaps may
// wait for.
constexpr double kFastestFrameRate = 120;
constexpr double kUnknownRefreshRate = 60;
constexpr double kUnknownDpi = 96;
constexpr unsigned kGlRenderer = 0x1F01;    // GL_RENDERER
constexpr unsigned kGlMaxSamples = 0x8D57;  // GL_MAX_SAMPLES

// Renderer names of the software rasterisers, where multisampling costs too much.
constexpr std::array<std::string_view, 5> kSoftwareRenderers{"llvmpipe", "softpipe", "swrast",
                                                             "swiftshader", "software"};

using GetString = const unsigned char* (*)(unsigned);
using GetIntegerv = void (*)(unsigned, int*);

// Takes a copy to lowercase it, then looks for substrings, because drivers add details around the
// name.
bool isSoftware(std::string renderer) {
  for (char& c : renderer) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::ranges::any_of(kSoftwareRenderers, [&](std::string_view name) {
    return renderer.find(name) != std::string::npos;
  });
}

/// False for SDL's drivers that show nothing (offscreen, dummy), which SDL falls back to when no
/// display can be reached; they count only when asked for by name in SDL_VIDEODRIVER.
bool isShownDriver(const char* driver) {
  const std::string_view name = driver != nullptr ? driver : "";
  if (name != "offscreen" && name != "dummy") return true;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // A substring search, because the variable may hold a comma-separated list: "x11,dummy" counts
  // as asking for dummy.
  return asked != nullptr && std::string_view(asked).find(name) != std::string_view::npos;
}

/// The game's code for an SDL key, or nothing for a key that the game does not know.
std::optional<int> keyCode(SDL_Keycode key) {
  // Relies on the game's letter codes being consecutive, as SDL's are: SDLK_c becomes kA + 2.
  if (key >= SDLK_a && key <= SDLK_z) return keys::kA + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return keys::k0 + (key - SDLK_0);
  switch (key) {
    case SDLK_BACKSPACE: return keys::kBackspace;
    case SDLK_TAB: return keys::kTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return keys::kEnter;
    case SDLK_ESCAPE: return keys::kEscape;
    case SDLK_SPACE: return keys::kSpace;
    case SDLK_LEFT: return keys::kLeft;
    case SDLK_UP: return keys::kUp;
    case SDLK_RIGHT: return keys::kRight;
    case SDLK_DOWN: return keys::kDown;
    case SDLK_DELETE: return keys::kDelete;
    default: return std::nullopt;
  }
}

}  // namespace

// Keeps a reference to the profile, which must therefore outlive the window. If this constructor
// throws, the destructor does not run, so each failure after a successful SDL_InitSubSystem shuts
// the video subsystem down itself.
Window::Window(const WindowSettings& settings, const DeviceProfile& profile) : profile_(profile) {
  // SDL keeps the screen awake unless told otherwise; keep-awake is the app's to ask for.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Without a display to reach SDL would try each driver, and one of them prints its own error.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("DISPLAY") == nullptr &&
      std::getenv("WAYLAND_DISPLAY") == nullptr) {
    throw std::runtime_error("no usable display: neither DISPLAY nor WAYLAND_DISPLAY is set");
  }
  // Touches arrive as finger events only; SDL's mouse made from them would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // ES contexts through EGL first, which every Mesa driver offers, also under X; then the
  // window system's own way.
  for (const char* through_egl : {"1", "0"}) {
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, through_egl);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      throw std::runtime_error(fmt::format("no usable display: {}", SDL_GetError()));
    }
    if (!isShownDriver(SDL_GetCurrentVideoDriver())) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      throw std::runtime_error("no usable display: no X11 or Wayland display to open a window on");
    }
    chooseSamples(settings);
    if (window_ != nullptr) break;
    // Copied before the shutdown, because later SDL calls may overwrite the error text.
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The "0" pass is the last one, so failing there throws; past the loop a window and a current
    // context exist.
    if (through_egl[0] == '0') {
      throw std::runtime_error(
          fmt::format("no usable display: cannot open a GL ES 3.0 window: {}", error));
    }
  }
  // Swaps that wait for a display faster than the fastest frame rate would halve the rate.
  const bool may_sync = !gl_info_.software && refreshRate() <= kFastestFrameRate;
  // On a 144 Hz display vsync stays off and frameRate() limits the pace to 120 at most.
  gl_info_.vsync = may_sync && SDL_GL_SetSwapInterval(1) == 0;
  if (!gl_info_.vsync) SDL_GL_SetSwapInterval(0);

  // Must be set before measure(), which passes it to fitStage(); later resizes change only the
  // long side and the scale.
  stage_short_ = std::max(1, std::min(settings.width, settings.height));
  measure();
  // A 1280×720 window starts as kTurnedRight, without an orientation event.
  orientation_ = orientationForShape(Orientation::kUpright, fit_.width, fit_.height);
  SDL_ShowWindow(window_);
}

Window::~Window() {
  close();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Makes one attempt with the given sample count and fills gl_info_ apart from vsync. On failure
// both window_ and context_ are null again.
bool Window::open(const WindowSettings& settings, int samples) {
  // SDL reads these attributes when it creates the window and context, so they are set first, and
  // the reset clears what an earlier attempt left.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  window_ = SDL_CreateWindow(
      settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
      settings.height,
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (window_ != nullptr) context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Looked up at run time, which needs the context made current above. Without a name the renderer
  // is empty and counts as hardware.
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* renderer = get_string != nullptr ? get_string(kGlRenderer) : nullptr;
  gl_info_.renderer = renderer != nullptr ? reinterpret_cast<const char*>(renderer) : "";
  gl_info_.software = isSoftware(gl_info_.renderer);
  // The requested values are only wishes, so what the driver granted is read back.
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &gl_info_.samples);
  SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &gl_info_.stencil_bits);
  return true;
}

// Can be called repeatedly or after a half-finished open(). Clearing the pointers matters: open()
// and the constructor tell failure by null.
void Window::close() {
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
}

// Reports its outcome through window_, which is null when no window could be opened.
void Window::chooseSamples(const WindowSettings& settings) {
  // A first window without multisampling tells the driver and how many samples it offers; a
  // driver may still refuse a window with that many, so fewer are tried in turn.
  if (!open(settings, 0) || gl_info_.software) return;
  int most = 0;
  auto get_integer = reinterpret_cast<GetIntegerv>(SDL_GL_GetProcAddress("glGetIntegerv"));
  if (get_integer != nullptr) get_integer(kGlMaxSamples, &most);
  // With 8 samples on offer it tries 8, 4 and 2. Each try needs a new window, because the sample
  // count is fixed at creation.
  for (int samples = std::min(most, kMostSamples); samples >= 2; samples /= 2) {
    close();
    if (open(settings, samples)) return;
  }
  close();
  open(settings, 0);
}

// The framebuffer size and the window size may differ on high-density displays: the first sizes
// the stage, the second maps mouse positions.
void Window::measure() {
  SDL_GL_GetDrawableSize(window_, &real_width_, &real_height_);
  SDL_GetWindowSize(window_, &window_width_, &window_height_);
  fit_ = fitStage(real_width_, real_height_, stage_short_);
}

Screen Window::screen() const {
  if (profile_.screen_width > 0) {
    return Screen{profile_.screen_width, profile_.screen_height, profile_.dpi};
  }
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  // Prefilled with the stage size, which remains the answer if the display cannot be queried.
  SDL_Rect bounds{0, 0, fit_.width, fit_.height};
  SDL_GetDisplayBounds(display, &bounds);
  float dpi = 0;
  if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0) dpi = kUnknownDpi;
  return Screen{bounds.w, bounds.h, dpi};
}

std::optional<double> Window::safeAreaTopInset() const {
  const int device_short = std::min(profile_.screen_width, profile_.screen_height);
  if (profile_.notch_inset == 0 || device_short <= 0) return 0.0;
  // Scales from device to stage pixels: an inset of 90 on a device 1080 wide becomes 60 on a stage
  // with short side 720.
  return static_cast<double>(profile_.notch_inset) * stage_short_ / device_short;
}

void Window::setOrientation(Orientation orientation) {
  if (!profile_.honours_orientation_requests || orientation == orientation_) return;
  // Stored before the window is resized, so the size event finds the orientation already matching
  // and does not report it as the user's turn.
  orientation_ = orientation;
  if (isLandscape(orientation) != (fit_.width > fit_.height)) {
    // The turn swaps the window's sides; its size event brings the resize.
    SDL_SetWindowSize(window_, window_height_, window_width_);
  } else {
    // A half turn leaves the window size alone, so no size event would come to announce it.
    resize_pending_ = true;
  }
}

void Window::setFrameRate(double frames_per_second) {
  frame_rate_ = std::clamp(frames_per_second, 1.0, kFastestFrameRate);
}

double Window::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    return mode.refresh_rate;
  }
  return kUnknownRefreshRate;
}

// Asks for the refresh rate on each call, so moving the window to another display takes effect.
double Window::frameRate() const { return std::min(frame_rate_, refreshRate()); }

void Window::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT: handleWindowEvent(event); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: handlePointer(event); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handleKey(event); break;
    default: break;
  }
}

void Window::handleWindowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      const StageFit before = fit_;
      measure();
      const Orientation turned = orientationForShape(orientation_, fit_.width, fit_.height);
      if (turned != orientation_) {
        orientation_ = turned;  // The user turned the "device" by reshaping the window.
        // Runs at once, while the resize waits for deliverPending(), so listeners hear of the turn
        // first.
        on_orientation_change(orientation_);
      }
      // The scale counts too: growing from 1280×720 to 1920×1080 keeps the stage at 1280×720 but
      // moves the scale from 1 to 1.5.
      if (fit_.width != before.width || fit_.height != before.height ||
          fit_.pixel_scale != before.pixel_scale) {
        resize_pending_ = true;
      }
      break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: hide(); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED: show(); break;
    default: break;
  }
}

void Window::hide() {
  // Minimising and hiding may both be reported for one change; the flag lets only the first act.
  if (!visible_) return;
  visible_ = false;
  cancelTouches();
  if (profile_.minimise_deactivates && active_) {
    active_ = false;
    on_deactivate();
  }
}

void Window::show() {
  if (visible_) return;
  visible_ = true;
  if (profile_.minimise_deactivates && !active_) {
    active_ = true;
    on_activate();
  }
}

void Window::cancelTouches() {
  // Both records are emptied before any handler runs, so a handler that leads back here cancels
  // nothing twice, and a late finger-up finds no entry.
  auto fingers = std::exchange(fingers_, {});
  const bool had_mouse = mouse_finger_.has_value();
  const int mouse_id = mouse_finger_.value_or(0);
  mouse_finger_.reset();
  for (const auto& [finger, id] : fingers) on_touch_end(TouchEvent{.id = id, .canceled = true});
  if (had_mouse) on_touch_end(TouchEvent{.id = mouse_id, .canceled = true});
}

// Converts window units to stage pixels: in a window 640 units wide over a 1280-pixel stage, x 320
// becomes 640.
TouchEvent Window::stagePoint(int id, double window_x, double window_y) const {
  return TouchEvent{.id = id,
                    .x = window_x * fit_.width / std::max(1, window_width_),
                    .y = window_y * fit_.height / std::max(1, window_height_)};
}

void Window::handlePointer(const SDL_Event& event) {
  if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION ||
      event.type == SDL_FINGERUP) {
    const auto key = std::pair{event.tfinger.touchId, event.tfinger.fingerId};
    // Finger points are fractions of the window.
    auto point = [&](int id) {
      return TouchEvent{
          .id = id, .x = event.tfinger.x * fit_.width, .y = event.tfinger.y * fit_.height};
    };
    if (event.type == SDL_FINGERDOWN) {
      // Fingers and the held mouse draw from one counter, so their ids do not collide.
      const int id = ++last_touch_id_;
      fingers_[key] = id;
      on_touch_begin(point(id));
      return;
    }
    auto found = fingers_.find(key);
    if (found == fingers_.end()) return;  // Its touch was canceled.
    const int id = found->second;
    // Erased before the callback, which may itself change the map; the id was copied above.
    if (event.type == SDL_FINGERUP) fingers_.erase(found);
    (event.type == SDL_FINGERUP ? on_touch_end : on_touch_move)(point(id));
    return;
  }

  if (event.type == SDL_MOUSEMOTION) {
    if (event.motion.which == SDL_TOUCH_MOUSEID) return;
    // The 0 is a filler for when no button is held; real ids start at 1, and that id is not passed
    // on.
    const TouchEvent at = stagePoint(mouse_finger_.value_or(0), event.motion.x, event.motion.y);
    if (!profile_.mouse_as_finger) on_mouse_move(MouseEvent{at.x, at.y});
    else if (mouse_finger_) on_touch_move(at);
    return;
  }
  if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  if (!profile_.mouse_as_finger) {
    const TouchEvent at = stagePoint(0, event.button.x, event.button.y);
    (down ? on_mouse_down : on_mouse_up)(MouseEvent{at.x, at.y});
    return;
  }
  if (down && !mouse_finger_) {
    mouse_finger_ = ++last_touch_id_;
    on_touch_begin(stagePoint(*mouse_finger_, event.button.x, event.button.y));
  } else if (!down && mouse_finger_) {
    // Built before the reset, because it still needs the held id.
    const TouchEvent at = stagePoint(*mouse_finger_, event.button.x, event.button.y);
    mouse_finger_.reset();
    on_touch_end(at);
  }
}

void Window::handleKey(const SDL_Event& event) {
  auto code = keyCode(event.key.keysym.sym);
  if (!code) return;
  const KeyEvent key{.code = *code, .repeat = event.key.repeat != 0};
  (event.type == SDL_KEYDOWN ? on_key_down : on_key_up)(key);
}

void Window::deliverPending() {
  if (!resize_pending_) return;
  // Cleared before the callback, so a turn requested inside it is kept for the next call. Several
  // size changes between calls merge into one event with the latest size.
  resize_pending_ = false;
  on_resize(ResizeEvent{fit_.width, fit_.height});
}

void Window::present() { SDL_GL_SwapWindow(window_); }

void Window::setIcon(int width, int height, std::span<const std::uint32_t> pixels) {
  // The sign check comes first, so the casts to size_t cannot turn a negative side into a huge
  // one, and the product is not computed in int.
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return;
  }
  // SDL copies the pixels; it only reads through the pointer.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(pixels.data()), width, height, 32,
      width * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

}  // namespace platform::desktop
