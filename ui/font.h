// Font metrics the toolkit lays itself out by (font 0, the program's only one).
#pragma once

#include "gfx/draw.h"

inline short UIL_FontHeight() { return static_cast<short>(DR_CurrentFont->height); }
inline short UIL_FontDescent() { return static_cast<short>(DR_CurrentFont->descent); }
inline short UIL_TextWidth(const char* text) { return static_cast<short>(DR_MeasureString(text)); }
