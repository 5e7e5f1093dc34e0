// SDL's renderer (OpenGL where the system has it): the page goes into a
// texture, is enlarged by whole pixels on the card and scaled smoothly to
// the window. Chosen with `renderer=opengl`.
#include "platform/letterbox.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_presenter.h"

namespace {

class RendererPresenter : public PLL_Presenter {
 public:
  RendererPresenter(SDL_Renderer* renderer, SDL_Texture* texture, bool sharp)
      : renderer_(renderer), texture_(texture), sharp_(sharp) {}
  ~RendererPresenter() override {
    if (target_) SDL_DestroyTexture(target_);
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
  }

  void Show(const Uint32* frame, const PLL_ChangedArea& changed, bool whole,
            Uint32 border) override {
    if (!changed.Empty()) {
      const SDL_Rect area = changed.Rect();
      SDL_UpdateTexture(texture_, &area, frame + changed.y0 * PL_Width + changed.x0,
                        PL_Width * sizeof(Uint32));
    }
    if (!whole && changed.Empty()) return;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const PL_Rect r = PL_FitPage(ow, oh);
    SDL_SetRenderDrawColor(renderer_, border >> 16 & 0xFF, border >> 8 & 0xFF, border & 0xFF, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect dst{r.x, r.y, r.w, r.h};
    SDL_Texture* source = nullptr;
    const bool exact = r.w % PL_Width == 0 && r.h % PL_Height == 0;
    if (!sharp_ && !exact) source = Upscaled(r, changed);
    // Left behind while unused: enlarge it whole when it is next needed.
    if (!source && !changed.Empty()) targetStale_ = true;
    // The window's back buffer is undefined after a present: always whole.
    SDL_RenderCopy(renderer_, source ? source : texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
  }

  void Lost() override { targetStale_ = true; }

 private:
  // The image at a whole multiple of the page with square pixels, ready
  // to be scaled smoothly to the window: sharp, yet free of uneven pixels.
  // It keeps its contents between frames, so only the area that changed
  // is enlarged again.
  SDL_Texture* Upscaled(const PL_Rect& out, const PLL_ChangedArea& changed) {
    const int sx = std::max(1, (out.w + PL_Width - 1) / PL_Width);
    const int sy = std::max(1, (out.h + PL_Height - 1) / PL_Height);
    if (!target_ || targetScaleX_ != sx || targetScaleY_ != sy) {
      if (target_) SDL_DestroyTexture(target_);
      target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  PL_Width * sx, PL_Height * sy);
      if (!target_) return nullptr;
      SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
      targetScaleX_ = sx;
      targetScaleY_ = sy;
      targetStale_ = true;
    }
    if (!targetStale_ && changed.Empty()) return target_;
    if (SDL_SetRenderTarget(renderer_, target_) != 0) return nullptr;
    if (targetStale_) {
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    } else {
      // Whole multiples with the nearest pixel: the area maps exactly.
      const SDL_Rect from = changed.Rect();
      const SDL_Rect to = changed.Rect(sx, sy);
      SDL_RenderCopy(renderer_, texture_, &from, &to);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    targetStale_ = false;
    return target_;
  }

  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  bool sharp_;
  SDL_Texture* target_ = nullptr;
  int targetScaleX_ = 0, targetScaleY_ = 0;
  bool targetStale_ = true;  // target_ does not show texture_ yet
};

}  // namespace

std::unique_ptr<PLL_Presenter> PLL_RendererPresenter(SDL_Window* window, bool sharp) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, PL_Width, PL_Height);
  if (!texture) {
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return std::make_unique<RendererPresenter>(renderer, texture, sharp);
}
