#pragma once
// The desktop window with its OpenGL 3.3 core context (through SDL2; GL calls go through
// libepoxy). Sized in window units; draw with the drawable size, which is larger on
// high-density displays.
#include <string>

struct SDL_Window;

namespace eng {

struct WindowConfig {
  std::string title = "Propwash";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;  // borderless at the desktop's size
  bool resizable = true;
  bool vsync = true;
  bool high_dpi = true;
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and makes its context current; false with a reason when there is no
  // display or no OpenGL 3.3 core.
  bool open(const WindowConfig& config, std::string* error = nullptr);
  void close();
  bool is_open() const { return window_ != nullptr; }

  bool fullscreen() const { return fullscreen_; }
  void set_fullscreen(bool on);
  void toggle_fullscreen() { set_fullscreen(!fullscreen_); }
  // Off when the driver refuses; adaptive sync is tried first when turning it on.
  bool vsync() const { return vsync_; }
  void set_vsync(bool on);
  void set_title(const std::string& title);

  void size(int& width, int& height) const;
  void drawable_size(int& width, int& height) const;
  // Shows the finished frame.
  void swap();
  SDL_Window* sdl_window() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool video_started_ = false;
};

}  // namespace eng
