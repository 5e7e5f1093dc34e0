// The one window style: raised outer frame, optional title strip, sunken
// inner well, then the contents routine and the controls.
#include "gfx/draw.h"
#include "ui/control.h"
#include "ui/draw_rect.h"
#include "ui/font.h"
#include "ui/window.h"

void WNL_DrawWindow(Window* window) {
  if (!window->shown) return;
  const int h = CT_FontHeight();
  const bool titled = (window->flags & WF_TITLE) != 0;
  // The frame reaches 10 pixels beyond the interior on each side, plus one font height above when
  // titled. An interior of 100,100 to 300,200 with height 14 gives 90,76 to 310,210.
  const int l = window->x1 - 10;
  int t = window->y1 - 10 - (titled ? h : 0);
  const int r = window->x2 + 10;
  const int b = window->y2 + 10;

  // Everything is filled with colour 7 first, which is why the interior is filled again further
  // down only for another colour.
  CTL_Rect(7, l, t, r, b);
  CTL_Frame(0, 1, l - 1, t - 1, r + 1, b + 1);
  CTL_Frame(15, 2, l, t, r, b);
  // Stepped shadow along the right and bottom edges.
  CTL_Rect(8, r - 1, t + 1, r, b);
  CTL_Rect(8, r - 2, t + 2, r - 1, b);
  CTL_Rect(8, l + 2, b - 2, r, b - 1);
  CTL_Rect(8, l + 1, b - 1, r, b);

  if (titled) {
    if (window->titleRoutine)
      window->titleRoutine(window, static_cast<short>(l), static_cast<short>(t),
                           static_cast<short>(r), static_cast<short>(t + 8));
    // The well then starts below the title strip rather than at the frame's top.
    t += h - 2;
  }

  CTL_Frame(0, 1, l + 6, t + 6, r - 6, b - 6);
  CTL_Rect(15, l + 6, b - 7, r - 6, b - 6);
  CTL_Rect(15, r - 7, t + 6, r - 6, b - 6);
  CTL_Rect(window->bevelColor, l + 7, t + 7, r - 7, t + 9);
  CTL_Rect(window->bevelColor, l + 7, t + 7, l + 9, b - 7);
  if (window->interiorColor != 7) CTL_Rect(window->interiorColor, l + 9, t + 9, r - 7, b - 7);

  // The area is set before the contents routine and the controls, so they draw relative to this
  // window.
  WN_SetArea(window);
  if (window->contents) window->contents(window);
  for (Control* control = window->controls; control; control = control->next)
    control->custom(control, CA_DRAW);
}

void WNL_DrawTitle(Window* window, short left, short top, short right, short /*bottom*/) {
  if (!window->title) return;
  DR_SetTextColor(0);
  unsigned width = DR_MeasureString(window->title);
  // Centres the title across the frame: left 90, right 310 and a title width of 100 put the pen at
  // 150.
  DR_PenX = static_cast<std::uint16_t>(static_cast<unsigned>(left) +
                                       (static_cast<unsigned>(right - left) - width) / 2u);
  DR_PenY = static_cast<std::int16_t>(top + CT_FontHeight() + 3);
  DR_DrawString(window->title);
}
