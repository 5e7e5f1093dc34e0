#include "platform/touch_landing.h"

#include <algorithm>

namespace {

bool Inside(const PL_TouchTarget& t, int x, int y) {
  return x >= t.x0 && x < t.x1 && y >= t.y0 && y < t.y1;
}

// A point well inside the target, as near as may be to (x, y).
PL_TouchLanding LandOn(const PL_TouchTarget& t, int x, int y) {
  if (t.landX >= 0 && t.landY >= 0) return {t.landX, t.landY, true};
  const int insetX = std::min(2, (t.x1 - t.x0 - 1) / 2),
            insetY = std::min(2, (t.y1 - t.y0 - 1) / 2);
  return {std::clamp(x, t.x0 + insetX, t.x1 - 1 - insetX),
          std::clamp(y, t.y0 + insetY, t.y1 - 1 - insetY), true};
}

}  // namespace

PL_TouchLanding PL_LandTouch(const PL_TouchTarget* targets, int count, int x, int y, int reachX,
                             int reachY) {
  for (int i = 0; i < count; ++i) {
    if (!Inside(targets[i], x, y)) continue;
    if (targets[i].landX >= 0) return LandOn(targets[i], x, y);
    return {x, y, true};  // on the control itself: where the finger is
  }
  // The nearest target within reach, by distance scaled to the reach across
  // and down (pixels are taller than wide, and so may the reach be).
  const PL_TouchTarget* best = nullptr;
  double bestDistance = 1.0;
  for (int i = 0; i < count; ++i) {
    const PL_TouchTarget& t = targets[i];
    const int dx = std::max({t.x0 - x, 0, x - (t.x1 - 1)});
    const int dy = std::max({t.y0 - y, 0, y - (t.y1 - 1)});
    const double ux = reachX > 0 ? static_cast<double>(dx) / reachX : (dx ? 2.0 : 0.0);
    const double uy = reachY > 0 ? static_cast<double>(dy) / reachY : (dy ? 2.0 : 0.0);
    const double distance = ux * ux + uy * uy;
    if (distance <= bestDistance) {
      bestDistance = distance;
      best = &t;
    }
  }
  if (best) return LandOn(*best, x, y);
  return {x, y, false};
}
