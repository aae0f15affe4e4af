/*
 * Owns the SDL video subsystem, the window and its GL context, acquired in that order by open()
 * and released in reverse by close(). Each handle is cleared on release, so close() can be called
 * repeatedly and after a partly failed open().
 */
#include "engine/window/window.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace eng {

Window::~Window() { close(); }

bool Window::open(const WindowConfig& config, std::string* error) {
  close();
  // The SDL error text is read before close(), whose own SDL calls could replace it.
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    close();
    return false;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no display");
  // Recorded at once, so that a later failure shuts the subsystem down again.
  video_started_ = true;
  // SDL applies these attributes when it creates the window and context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.high_dpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(config.width, 64), std::max(config.height, 64), flags);
  if (!window_) return fail("cannot open a window");
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return fail("no OpenGL 3.3 core context");
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  fullscreen_ = config.fullscreen;
  // The swap interval belongs to the current context, so this has to follow making it current.
  set_vsync(config.vsync);
  return true;
}

void Window::close() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  video_started_ = false;
}

void Window::set_fullscreen(bool on) {
  if (!window_) return;
  // The flag changes only when SDL reports success, so toggle_fullscreen() keeps working from the
  // real state after a failed switch.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
  else log_warn("fullscreen switch failed: {}", SDL_GetError());
}

void Window::set_vsync(bool on) {
  if (!window_) return;
  if (on) {
    // An interval of -1 asks for adaptive sync; if that is refused, 1 asks for ordinary sync.
    // vsync_ ends up false when both fail.
    vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  } else {
    SDL_GL_SetSwapInterval(0);
    vsync_ = false;
  }
}

void Window::set_title(const std::string& title) {
  if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void Window::size(int& w, int& h) const {
  w = h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
}

void Window::drawable_size(int& w, int& h) const {
  // A closed window reports 0 by 0. On a display with twice the density, a 1280x720 window gives
  // 2560x1440 here.
  w = h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
}

void Window::swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace eng
