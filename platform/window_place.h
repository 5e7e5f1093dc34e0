// Where the window opens: the place and size it had last time when they
// still lie on one of the monitors, pulled onto that monitor when they reach
// past it, and centred at the default size when the saved place is on no
// monitor at all (a monitor since unplugged, a smaller desktop).
#pragma once

#include <vector>

#include "platform/letterbox.h"

struct PL_WindowPlace {
  int x = 0, y = 0;  // the frame's top-left corner (unused when centred)
  int w = 0, h = 0;  // the window's inside
  bool centred = false;
  int display = 0;  // the monitor it opens on
};

// The frame a window manager puts around the window, in pixels.
struct PL_Borders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The largest whole multiple of 640x480 that fits `usable` (640x480 at least).
void PL_DefaultWindowSize(const PL_Rect& usable, int* w, int* h);

// `saved`: x, y of the frame (-1: never saved), w, h of the inside (0: never
// saved). `usable`: each monitor's usable area (without panels and docks),
// the first the primary one.
PL_WindowPlace PL_PlaceWindow(const PL_Rect& saved, const std::vector<PL_Rect>& usable,
                              const PL_Borders& borders = {});
