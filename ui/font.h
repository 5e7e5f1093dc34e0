// Font metrics the toolkit lays itself out by (font 0, the program's only one).
#pragma once

#include <cstring>

#include "gfx/draw.h"
#include "lib/text_layout.h"

// The current font's line height and a text's width in it, for laying out
// controls and windows; the descent places the toolkit's own underlines.
inline short CT_FontHeight() { return static_cast<short>(DR_CurrentFont->height); }
inline short CTL_FontDescent() { return static_cast<short>(DR_CurrentFont->descent); }
inline short CT_TextWidth(const char* text) { return static_cast<short>(DR_MeasureString(text)); }

// Cuts TEXT (in place) until it is at most MAXWIDTH pixels wide in font 0.
inline void CT_FitText(char* text, int maxWidth) {
  DR_SetFont(0);
  std::size_t n = std::strlen(text);
  while (n > 0 && CT_TextWidth(text) > maxWidth) text[--n] = '\0';
}

// The current font's measures, for layout done by lib/text_layout.
inline LB_FontMetrics CT_FontMetrics() {
  LB_FontMetrics metrics;
  metrics.height = DR_CurrentFont->height;
  metrics.descent = DR_CurrentFont->descent;
  std::memcpy(metrics.widths, DR_CurrentFont->widths, sizeof metrics.widths);
  return metrics;
}
