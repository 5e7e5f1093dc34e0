// The falling sand of the pause screen, drawn straight onto the visible page.
#include "screens/game/pause_sand.h"

#include "gfx/video.h"
#include "lib/narrow.h"
#include "lib/random.h"

namespace {

// The two outermost rows and columns lie on the window's bevel: grey there.
void Pixel(const SandState& sand, int k, int r, bool on) {
  const bool edge = r < 2 || k < 2;
  const std::uint8_t colour = on ? (edge ? 7 : 15) : (edge ? 8 : 0);
  DR_PlotVisiblePixel(sand.x0 + k, sand.y0 + r, colour);
}

// A grain that landed on column k slides to neighbour n when n's pile is
// more than one row lower and nothing is about to fall onto that spot.
bool CanSlide(const SandState& sand, int k, int n) {
  const SandColumn& here = sand.columns[LB_Index(k)];
  const SandColumn& there = sand.columns[LB_Index(n)];
  return there.top - here.top > 1 && (!there.falling || there.y < here.top - 4);
}

void Land(SandState& sand, int k) {
  SandColumn& c = sand.columns[LB_Index(k)];
  c.falling = false;
  c.y = c.top;
  c.top -= 1;
  if (c.top <= sand.stopLevel) sand.spawning = false;
  const int last = static_cast<int>(sand.columns.size()) - 1;
  int target = -1;
  if (k > 0 && CanSlide(sand, k, k - 1))
    target = k - 1;
  else if (k < last && CanSlide(sand, k, k + 1))
    target = k + 1;
  if (target < 0) {
    Pixel(sand, k, c.top, true);
    return;
  }
  SandColumn& n = sand.columns[LB_Index(target)];
  n.top -= 1;
  c.top += 1;
  Pixel(sand, target, n.top, true);
}

}  // namespace

void SandSetup(SandState& sand, int x1, int y1, int x2, int y2) {
  sand.x0 = x1 - 3;
  sand.y0 = y1 - 5;
  const int columns = x2 - x1 + 6;
  sand.height = y2 - y1 + 8;
  sand.stopLevel = sand.height / 3;
  sand.spawning = true;
  sand.draining = false;
  SandColumn empty;
  empty.top = sand.height;
  sand.columns.assign(LB_Index(columns > 0 ? columns : 0), empty);
}

void SandStep(SandState& sand) {
  const int count = static_cast<int>(sand.columns.size());
  if (count == 0) return;
  bool quiet = true, nothingDrained = true;
  for (int k = 0; k < count; ++k) {
    SandColumn& c = sand.columns[LB_Index(k)];
    if (c.falling) {
      quiet = false;
      Pixel(sand, k, c.y, false);
      c.y += c.speed;
      if (c.y >= c.top - 1) {
        Land(sand, k);
      } else {
        Pixel(sand, k, c.y, true);
      }
    } else if (sand.spawning) {
      const int half = count / 2 > 0 ? count / 2 : 1;
      if (LB_RandomBelow(half) == 0) {
        c.falling = true;
        c.y = 0;
        c.speed = LB_RandomBelow(3) != 0 ? 1 : 2;
      }
    } else if (sand.draining && c.top < sand.height) {
      nothingDrained = false;
      Pixel(sand, k, c.top, false);
      c.top += 1;
    }
  }
  if (quiet && !sand.spawning && !sand.draining) {
    sand.draining = true;
  } else if (nothingDrained && sand.draining) {
    sand.draining = false;
    sand.spawning = true;
  }
}
