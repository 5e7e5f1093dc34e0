// The window's own surface, scaled by our code: only the pixels a change
// touches are recomputed, converted and sent to the X server (or whatever
// the system's window surface is), piece by piece where the changes lie
// scattered, and no graphics driver is loaded.
#include <vector>

#include "platform/letterbox.h"
#include "platform/page_scaler.h"
#include "platform/sdl/sdl_presenter.h"

namespace {

class SurfacePresenter : public PLL_Presenter {
 public:
  SurfacePresenter(SDL_Window* window, bool sharp) : window_(window), sharp_(sharp) {}

  void Show(const Uint32* frame, const PLL_ChangedArea& changed, bool whole,
            Uint32 border) override {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    if (surface != surface_ || surface->w != width_ || surface->h != height_) {
      surface_ = surface;
      width_ = surface->w;
      height_ = surface->h;
      place_ = PL_FitPage(width_, height_);
      scaler_.Configure(place_.w, place_.h, sharp_);
      whole = true;
    }
    if (whole) {
      FillBorder(surface, border);
      Draw(surface, frame, {{0, 0, place_.w, place_.h}});
      SDL_UpdateWindowSurface(window_);
      return;
    }
    if (changed.Empty()) return;
    areas_.clear();
    sent_.clear();
    for (const SDL_Rect& piece : changed.Pieces()) {
      const PL_Rect area = scaler_.Affected(piece.x, piece.y, piece.x + piece.w, piece.y + piece.h);
      if (area.w <= 0 || area.h <= 0) continue;
      areas_.push_back(area);
      sent_.push_back({place_.x + area.x, place_.y + area.y, area.w, area.h});
    }
    if (sent_.empty()) return;
    Draw(surface, frame, areas_);
    SDL_UpdateWindowSurfaceRects(window_, sent_.data(), static_cast<int>(sent_.size()));
  }

  void Lost() override { surface_ = nullptr; }

 private:
  // The bars around the 4:3 picture.
  void FillBorder(SDL_Surface* surface, Uint32 border) {
    const Uint32 colour =
        SDL_MapRGB(surface->format, border >> 16 & 0xFF, border >> 8 & 0xFF, border & 0xFF);
    const SDL_Rect bars[4] = {
        {0, 0, width_, place_.y},
        {0, place_.y + place_.h, width_, height_ - place_.y - place_.h},
        {0, place_.y, place_.x, place_.h},
        {place_.x + place_.w, place_.y, width_ - place_.x - place_.w, place_.h},
    };
    for (const SDL_Rect& bar : bars) {
      if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, colour);
    }
  }

  // Scales the areas (picture coordinates) straight into the surface when it
  // holds 32-bit xRGB pixels, else row by row through a conversion.
  void Draw(SDL_Surface* surface, const Uint32* frame, const std::vector<PL_Rect>& areas) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    for (const PL_Rect& area : areas) DrawArea(surface, frame, area);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  }

  void DrawArea(SDL_Surface* surface, const Uint32* frame, const PL_Rect& area) {
    const Uint32 format = surface->format->format;
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
      auto* origin = reinterpret_cast<Uint32*>(pixels + place_.y * surface->pitch) + place_.x;
      scaler_.Scale(frame, area, origin, surface->pitch / 4);
    } else {
      row_.resize(static_cast<std::size_t>(area.w));
      for (int y = area.y; y < area.y + area.h; ++y) {
        scaler_.Scale(frame, {area.x, y, area.w, 1}, row_.data() - area.x, 0);
        Uint8* to = pixels + (place_.y + y) * surface->pitch +
                    (place_.x + area.x) * surface->format->BytesPerPixel;
        SDL_ConvertPixels(area.w, 1, SDL_PIXELFORMAT_RGB888, row_.data(), area.w * 4, format, to,
                          surface->pitch);
      }
    }
  }

  SDL_Window* window_;
  bool sharp_;
  SDL_Surface* surface_ = nullptr;
  int width_ = 0, height_ = 0;
  PL_Rect place_{0, 0, 0, 0};
  PL_PageScaler scaler_;
  std::vector<Uint32> row_;
  std::vector<PL_Rect> areas_;  // this frame's pieces, in picture pixels
  std::vector<SDL_Rect> sent_;  // the same in window pixels
};

}  // namespace

std::unique_ptr<PLL_Presenter> PLL_SurfacePresenter(SDL_Window* window, bool sharp) {
  // Never a texture behind the surface: that would load the OpenGL stack
  // just to copy a picture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_GetWindowSurface(window)) return nullptr;
  return std::make_unique<SurfacePresenter>(window, sharp);
}
