// Where a finger's touch lands among the screen's touch targets. A finger
// covers far more than a mouse's hot spot and small controls lie close
// together, so a touch that misses every control lands on the nearest one
// within reach; a touch on a stand-in (an answer's text) lands on its
// partner (the answer's letter button).
#pragma once

#include "platform/platform.h"

struct PL_TouchLanding {
  int x, y;       // screen pixels
  bool onTarget;  // it landed on a control
};

// (x, y): the touch in screen pixels; reachX, reachY: how far from a target
// (in screen pixels, across and down) a touch may land and still mean it.
PL_TouchLanding PL_LandTouch(const PL_TouchTarget* targets, int count, int x, int y, int reachX,
                             int reachY);
