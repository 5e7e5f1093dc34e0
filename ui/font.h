// Font metrics the toolkit lays itself out by (font 0, the program's only one).
#pragma once

#include "gfx/draw.h"

inline short CTL_FontHeight() { return static_cast<short>(DR_CurrentFont->height); }
inline short CTL_FontDescent() { return static_cast<short>(DR_CurrentFont->descent); }
inline short CTL_TextWidth(const char* text) { return static_cast<short>(DR_MeasureString(text)); }
