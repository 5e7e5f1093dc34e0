#include "platform/window_place.h"

#include <algorithm>
#include "lib/narrow.h"

namespace {

long long Overlap(const PL_Rect& a, const PL_Rect& b) {
  const int w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const int h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? static_cast<long long>(w) * h : 0;
}

// Centred on monitor `display` at the default size. The size is a whole
// multiple of 640x480 that fits the monitor, as on a first run; a frame a
// few pixels wider than the monitor is the window manager's to place.
PL_WindowPlace Centred(const std::vector<PL_Rect>& usable, int display, const PL_Borders& b) {
  PL_WindowPlace place;
  place.centred = true;
  place.display = display;
  const PL_Rect area = usable.empty() ? PL_Rect{0, 0, 1280, 960} : usable[LB_Index(display)];
  PL_DefaultWindowSize(area, &place.w, &place.h);
  place.x = area.x + (area.w - place.w - b.left - b.right) / 2;
  place.y = area.y + (area.h - place.h - b.top - b.bottom) / 2;
  return place;
}

}  // namespace

void PL_DefaultWindowSize(const PL_Rect& usable, int* w, int* h) {
  const int scale = std::max(1, std::min(usable.w / 640, usable.h / 480));
  *w = 640 * scale;
  *h = 480 * scale;
}

PL_WindowPlace PL_PlaceWindow(const PL_Rect& saved, const std::vector<PL_Rect>& usable,
                              const PL_Borders& b) {
  if (usable.empty() || saved.x < 0 || saved.y < 0) {
    PL_WindowPlace place = Centred(usable, 0, b);
    if (saved.w > 0 && saved.h > 0 && !usable.empty()) {
      // A size without a place: centred at that size, as far as it fits.
      const PL_Rect& area = usable[0];
      place.w = std::min(saved.w, area.w - b.left - b.right);
      place.h = std::min(saved.h, area.h - b.top - b.bottom);
      place.x = area.x + (area.w - place.w - b.left - b.right) / 2;
      place.y = area.y + (area.h - place.h - b.top - b.bottom) / 2;
    }
    return place;
  }
  int w = saved.w, h = saved.h;
  if (w <= 0 || h <= 0) PL_DefaultWindowSize(usable[0], &w, &h);
  // The monitor holding most of the window, frame included.
  const PL_Rect frame{saved.x, saved.y, w + b.left + b.right, h + b.top + b.bottom};
  int best = -1;
  long long bestOverlap = 0;
  for (std::size_t i = 0; i < usable.size(); ++i) {
    const long long overlap = Overlap(frame, usable[i]);
    if (overlap > bestOverlap) {
      bestOverlap = overlap;
      best = static_cast<int>(i);
    }
  }
  if (best < 0) return Centred(usable, 0, b);
  const PL_Rect& area = usable[LB_Index(best)];
  PL_WindowPlace place;
  place.display = best;
  place.w = std::max(1, std::min(w, area.w - b.left - b.right));
  place.h = std::max(1, std::min(h, area.h - b.top - b.bottom));
  const int frameW = place.w + b.left + b.right, frameH = place.h + b.top + b.bottom;
  place.x = std::clamp(saved.x, area.x, std::max(area.x, area.x + area.w - frameW));
  place.y = std::clamp(saved.y, area.y, std::max(area.y, area.y + area.h - frameH));
  return place;
}
