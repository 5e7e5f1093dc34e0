// The pause screen's falling sand: white grains rain into the window, pile
// up, spread sideways and drain away again.
#pragma once

#include <vector>

struct SandColumn {
  bool falling = false;
  int y = 0;      // the falling grain's row, 0 at the top
  int speed = 1;  // rows per step
  int top = 0;    // the pile's surface row; height when empty
};

struct SandState {
  int x0 = 0, y0 = 0;  // screen origin of column 0, row 0
  int height = 0;      // Hh
  int stopLevel = 0;   // spawning stops when a pile reaches this row
  bool spawning = true;
  bool draining = false;
  std::vector<SandColumn> columns;
};

// Sets the animation up over a window interior (x1, y1) - (x2, y2).
void SandSetup(SandState& sand, int x1, int y1, int x2, int y2);
// One animation step; pixels go to the visible page.
void SandStep(SandState& sand);
