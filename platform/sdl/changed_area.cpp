/*
 * Collects the page areas still to be sent to the screen. It keeps one bounding box, plus one box
 * per grid tile, clipped to that tile. Add grows both, and Pieces returns the tile boxes, or the
 * single bounding box when they cover most of it.
 */
#include <algorithm>

#include "lib/narrow.h"
#include "platform/sdl/sdl_presenter.h"

void PLL_ChangedArea::Add(int ax0, int ay0, int ax1, int ay1) {
  if (ax1 <= ax0 || ay1 <= ay0) return;
  if (Empty()) {
    x0 = ax0, y0 = ay0, x1 = ax1, y1 = ay1;
  } else {
    x0 = std::min(x0, ax0);
    y0 = std::min(y0, ay0);
    x1 = std::max(x1, ax1);
    y1 = std::max(y1, ay1);
  }
  // Each tile the area touches gets its clipped part. With a tile of 32, x 30 to 40 gives boxes
  // 30–32 and 32–40.
  for (int ty = ay0 / Tile; ty <= (ay1 - 1) / Tile && ty < Rows; ++ty) {
    for (int tx = ax0 / Tile; tx <= (ax1 - 1) / Tile && tx < Columns; ++tx) {
      Box& box = tiles_[LB_Index(ty * Columns + tx)];
      const short bx0 = static_cast<short>(std::max(ax0, tx * Tile));
      const short by0 = static_cast<short>(std::max(ay0, ty * Tile));
      const short bx1 = static_cast<short>(std::min(ax1, (tx + 1) * Tile));
      const short by1 = static_cast<short>(std::min(ay1, (ty + 1) * Tile));
      // A box with x1 <= x0 marks a tile with no change yet.
      if (box.x1 <= box.x0) {
        box = {bx0, by0, bx1, by1};
      } else {
        box.x0 = std::min(box.x0, bx0);
        box.y0 = std::min(box.y0, by0);
        box.x1 = std::max(box.x1, bx1);
        box.y1 = std::max(box.y1, by1);
      }
    }
  }
}

std::vector<SDL_Rect> PLL_ChangedArea::Pieces() const {
  std::vector<SDL_Rect> pieces;
  if (Empty()) return pieces;
  long covered = 0;
  for (const Box& box : tiles_) {
    if (box.x1 <= box.x0) continue;
    pieces.push_back({box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0});
    covered += static_cast<long>(box.x1 - box.x0) * (box.y1 - box.y0);
  }
  // Pieces that cover most of the box anyway go as the box, in one.
  const long whole = static_cast<long>(x1 - x0) * (y1 - y0);
  // A 100x100 box with 6000 pixels covered goes out as one rectangle.
  if (covered * 2 > whole) return {Rect()};
  return pieces;
}
