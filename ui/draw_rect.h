// Filled rectangles and frames in the toolkit's int coordinates (DR_Rect and
// DR_Frame take 16-bit ones). For the toolkit's own drawing (ui/ only).
#pragma once

#include <cstdint>

#include "gfx/draw.h"

inline void CTL_Rect(unsigned char colour, int x0, int y0, int x1, int y1) {
  DR_Rect(colour, static_cast<std::uint16_t>(x0), static_cast<std::uint16_t>(y0),
          static_cast<std::uint16_t>(x1), static_cast<std::uint16_t>(y1));
}

inline void CTL_Frame(unsigned char colour, int thickness, int x0, int y0, int x1, int y1) {
  DR_Frame(colour, static_cast<std::uint16_t>(thickness), static_cast<std::uint16_t>(x0),
           static_cast<std::uint16_t>(y0), static_cast<std::uint16_t>(x1),
           static_cast<std::uint16_t>(y1));
}
