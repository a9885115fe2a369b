#pragma once

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace display_testing {

/// A real OpenGL ES 3.0 context with an 8-bit stencil on SDL's offscreen driver: no X server.
/// The context is current from construction until another context is made current (or made and
/// deleted, which leaves none current); makeCurrent() takes it back.
class OffscreenGl {
 public:
  OffscreenGl() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("SDL video");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    window_ = SDL_CreateWindow("display test", 0, 0, kWidth, kHeight,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) fail("the window");
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) fail("the GL context");
    keepTheDriverLoaded();
  }
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;
  ~OffscreenGl() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    // SDL's video stays up until the program ends: shutting it down unloads the GL driver,
    // whose leftovers would then read as leaks of unknown origin.
  }

  /// Makes this context current again, after another came and went.
  void makeCurrent() {
    if (SDL_GL_MakeCurrent(window_, context_) != 0) fail("the GL context current");
  }

  static constexpr int kWidth = 256;   ///< Default framebuffer width, px.
  static constexpr int kHeight = 256;  ///< Default framebuffer height, px.

 private:
  // The GL driver keeps some memory to the end of the program. Once the driver is unloaded
  // that memory reads as leaks of no known module; kept loaded, the leak checker sees it
  // through the driver's own data or can name the driver in a suppression.
  static void keepTheDriverLoaded() {
    std::vector<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* paths) {
          if (info->dlpi_name != nullptr && info->dlpi_name[0] != 0) {
            static_cast<std::vector<std::string>*>(paths)->emplace_back(info->dlpi_name);
          }
          return 0;
        },
        &loaded);
    for (const std::string& path : loaded) {
      for (const char* part : {"_dri.so", "libLLVM", "libEGL_mesa", "libglapi", "libgbm"}) {
        if (path.find(part) != std::string::npos) {
          dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        }
      }
    }
  }

  [[noreturn]] static void fail(const char* what) {
    throw std::runtime_error(std::string("cannot make ") + what + ": " + SDL_GetError());
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

}  // namespace display_testing
