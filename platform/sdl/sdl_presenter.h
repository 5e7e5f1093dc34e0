// How the SDL backend puts the page into its window: into the window's own
// surface, scaled by our code (the default, no graphics driver loaded), or
// through SDL's renderer (OpenGL where available; `renderer=opengl`).
#pragma once

#include <SDL.h>

#include <algorithm>
#include <memory>

// A half-open area of the page; empty when x1 <= x0.
struct PLL_ChangedArea {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool Empty() const { return x1 <= x0; }
  void Add(int ax0, int ay0, int ax1, int ay1) {
    if (Empty()) {
      *this = {ax0, ay0, ax1, ay1};
      return;
    }
    x0 = std::min(x0, ax0);
    y0 = std::min(y0, ay0);
    x1 = std::max(x1, ax1);
    y1 = std::max(y1, ay1);
  }
  SDL_Rect Rect(int scaleX = 1, int scaleY = 1) const {
    return {x0 * scaleX, y0 * scaleY, (x1 - x0) * scaleX, (y1 - y0) * scaleY};
  }
};

class PLL_Presenter {
 public:
  virtual ~PLL_Presenter() = default;
  // Shows `frame` (640x350, 0xAARRGGBB). `changed` is what differs from
  // the frame last shown; `whole` redraws everything, bars in `border` too
  // (the window was resized, exposed, or the border colour changed).
  virtual void Show(const Uint32* frame, const PLL_ChangedArea& changed, bool whole,
                    Uint32 border) = 0;
  // The driver lost what it held: the next Show must send everything.
  virtual void Lost() {}
};

// nullptr when the window cannot be drawn that way (SDL_GetError says why).
std::unique_ptr<PLL_Presenter> PLL_SurfacePresenter(SDL_Window* window, bool sharp);
std::unique_ptr<PLL_Presenter> PLL_RendererPresenter(SDL_Window* window, bool sharp);
