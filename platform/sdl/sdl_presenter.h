// How the SDL backend puts the page into its window: into the window's own
// surface, scaled by our code (the default, no graphics driver loaded), or
// through SDL's renderer (OpenGL where available; `renderer=opengl`).
#pragma once

#include <SDL.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

// What changed on the page since it was last shown: the bounding box
// (x0, y0, x1, y1, half-open; empty when x1 <= x0), and the changed part of
// each tile of the page, so that small changes scattered over the screen
// (the pause screen's falling grains) are sent as small pieces rather than
// as the whole area between them.
struct PLL_ChangedArea {
  static constexpr int Tile = 8;
  static constexpr int Columns = (640 + Tile - 1) / Tile, Rows = (350 + Tile - 1) / Tile;

  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool Empty() const { return x1 <= x0; }
  void Add(int ax0, int ay0, int ax1, int ay1);
  SDL_Rect Rect(int scaleX = 1, int scaleY = 1) const {
    return {x0 * scaleX, y0 * scaleY, (x1 - x0) * scaleX, (y1 - y0) * scaleY};
  }
  // The pieces to send: each changed tile's changed part, or the bounding
  // box alone when the pieces would cover most of it anyway.
  std::vector<SDL_Rect> Pieces() const;

 private:
  struct Box {
    short x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // empty when x1 <= x0
  };
  std::array<Box, Columns * Rows> tiles_{};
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
