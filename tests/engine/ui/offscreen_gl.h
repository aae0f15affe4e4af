#pragma once
// A GL 3.3 context (through an SDL window that is never shown) rendering into an offscreen
// framebuffer of any size, for the interface's visual checks. Needs a display (Xvfb will do).
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace eng::test {

class OffscreenGl {
 public:
  ~OffscreenGl() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (ctx_) SDL_GL_DeleteContext(ctx_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL's video stays up: quitting it unloads the GL driver, and the leak checker could then
    // no longer tell the driver's own leftovers (suppressed) from ours.
  }

  bool open(int w, int h, std::string& error) {
    width_ = w;
    height_ = h;
    // Mesa's software renderer then draws on this thread: no worker threads for the leak
    // checker to trip over at exit.
    setenv("LP_NUM_THREADS", "0", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(error);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window_ = SDL_CreateWindow("ui check", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) return fail(error);
    ctx_ = SDL_GL_CreateContext(window_);
    if (!ctx_) return fail(error);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      error = "offscreen framebuffer incomplete";
      return false;
    }
    glViewport(0, 0, w, h);
    return true;
  }

  // RGBA rows from the top, as pictures are stored.
  std::vector<uint8_t> read() const {
    std::vector<uint8_t> px(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4), out(px.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    size_t row = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
      std::copy_n(&px[static_cast<size_t>(height_ - 1 - y) * row], row, &out[static_cast<size_t>(y) * row]);
    return out;
  }

 private:
  bool fail(std::string& error) {
    error = SDL_GetError();
    return false;
  }
  int width_ = 0, height_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_GLContext ctx_ = nullptr;
  GLuint fbo_ = 0, color_ = 0;
};

}  // namespace eng::test
