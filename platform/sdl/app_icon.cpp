#include "platform/sdl/app_icon.h"

#include <cstdint>
#include <vector>

#include "lib/narrow.h"

namespace {

constexpr int DrawingSize = 16;
constexpr int Scale = 4;  // 64x64: task bars scale it down, docks use the installed set

// 0xAARRGGBB, row by row, drawn by mkicons from the icon source.
constexpr std::uint32_t Drawing[DrawingSize * DrawingSize] = {
#include "data/icons/brainlark-icon.inc"
};

}  // namespace

void PLL_SetAppIcon(SDL_Window* window) {
  constexpr int size = DrawingSize * Scale;
  std::vector<std::uint32_t> pixels(size * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      pixels[LB_Index(y * size + x)] = Drawing[(y / Scale) * DrawingSize + x / Scale];
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size, size, 32, size * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}
