// Where the 640x350 page lands in a window: the original monitor showed it
// at 4:3, each pixel taller than wide, centred with bars where the window's
// shape differs.
#pragma once

struct PL_Rect {
  int x, y, w, h;
};

PL_Rect PL_FitPage(int windowWidth, int windowHeight);
// Window position -> page pixel (may lie outside 0..639 / 0..349).
void PL_WindowToPage(const PL_Rect& page, int wx, int wy, int* px, int* py);
