// Rectangles, frames and images on the drawing page, and the dirty list that
// brings them to the visible page.
#include "gfx/draw.h"

#include "gfx/input.h"
#include "gfx/page_ops.h"
#include "gfx/video.h"
#include "lib/exit.h"

DR_DirtyListRecord DR_DirtyList{};
// Nonzero while page memory is being changed; the cursor calls that check it then do nothing.
std::uint8_t DR_ScreenLock = 0;

// Converts to byte columns with x1's column included and y1 excluded: x0 10 and x1 30 give column
// 1 spanning 3. An area inside one already listed is not added, and nothing is merged.
void DR_MarkDirty(std::uint16_t x0, std::uint16_t y0, std::uint16_t x1, std::uint16_t y1) {
  const int column = x0 / 8;
  const int columns = x1 / 8 - column + 1;
  const int rows = y1 > y0 ? y1 - y0 : 0;
  for (int i = 0; i < DR_DirtyList.count; ++i) {
    const DR_DirtyArea& a = DR_DirtyList.areas[i];
    if (a.column <= column && a.column + a.columns >= column + columns && a.row <= y0 &&
        a.row + a.rows >= y0 + rows)
      return;
  }
  // A full list already stands for the whole screen.
  if (DR_DirtyList.count >= DR_MaxDirty) return;
  DR_DirtyList.areas[DR_DirtyList.count++] = {static_cast<std::uint16_t>(column),
                                              static_cast<std::uint16_t>(columns > 0 ? columns : 0),
                                              y0, static_cast<std::uint16_t>(rows)};
}

void DR_Rect(std::uint8_t colour, std::uint16_t x0, std::uint16_t y0, std::uint16_t x1,
             std::uint16_t y1) {
  // Edges are half-open, x0 up to but not including x1, so empty or reversed boxes end the
  // program.
  if (x1 <= x0 || y1 <= y0) LB_Exit("DR_Rect: Invalid rectangle");
  DR_MarkDirty(x0, y0, x1, y1);
  ++DR_ScreenLock;
  std::uint8_t* page = DR_DrawingPage();
  const int rows = y1 - y0;
  int left = x0, right = x1;
  // Three cases: both edges byte-aligned fills whole columns; both in one byte takes one mask from
  // the pixel-mask table; otherwise partial edge bytes surround a middle run.
  if (left % 8 == 0 && right % 8 == 0) {
    DRL_FillColumns(page, left / 8, right / 8 - left / 8, y0, rows, colour);
  } else if (left - left % 8 == right - right % 8) {
    DRL_FillMasked(page, left / 8, y0, rows, DRL_PixelMasks[left % 8][right % 8], colour);
  } else {
    if (left % 8 != 0) {
      // Left 10 gives 0xFF >> 2 = 0x3F, pixels 2 to 7 of column 1, and left moves on to 16.
      DRL_FillMasked(page, left / 8, y0, rows, static_cast<std::uint8_t>(0xFF >> (left % 8)),
                     colour);
      left += 8 - left % 8;
    }
    if (right % 8 != 0) {
      // Right 21 gives ~(0xFF >> 5) = 0xF8, pixels 16 to 20, and right drops to 16.
      DRL_FillMasked(page, right / 8, y0, rows, static_cast<std::uint8_t>(~(0xFF >> (right % 8))),
                     colour);
      right -= right % 8;
    }
    if (right > left) DRL_FillColumns(page, left / 8, (right - left) / 8, y0, rows, colour);
  }
  --DR_ScreenLock;
}

void DR_Frame(std::uint8_t colour, std::uint16_t t, std::uint16_t x0, std::uint16_t y0,
              std::uint16_t x1, std::uint16_t y1) {
  // Four strips of thickness t inside the box, overlapping at the corners; t of 0 makes empty
  // strips, which DR_Rect refuses.
  DR_Rect(colour, x0, y0, static_cast<std::uint16_t>(x0 + t), y1);
  DR_Rect(colour, x0, y0, x1, static_cast<std::uint16_t>(y0 + t));
  DR_Rect(colour, static_cast<std::uint16_t>(x1 - t), y0, x1, y1);
  DR_Rect(colour, x0, static_cast<std::uint16_t>(y1 - t), x1, y1);
}

namespace {

// Rows of planar data onto the page: plane k supplies bit k of each pixel.
void PutPlanarRows(const DR_Image& image, int column, int y, int firstRow, int rowCount) {
  // The four planes lie one after another, each height rows of bytes with the width rounded up to
  // whole bytes.
  const int bytes = (image.width + 7) / 8;
  const long planeSize = static_cast<long>(bytes) * image.height;
  std::uint8_t* page = DR_DrawingPage();
  for (int r = firstRow; r < firstRow + rowCount; ++r) {
    const int row = y + r;
    if (row < 0 || row >= DR_ScreenHeight) continue;
    for (int i = 0; i < bytes; ++i) {
      const int col = column + i;
      if (col < 0 || col >= DR_ScreenColumns) continue;
      std::uint8_t b[4];
      for (int k = 0; k < 4; ++k)
        b[k] = image.planes[k * planeSize + static_cast<long>(r) * bytes + i];
      std::uint8_t* p = page + row * DR_ScreenWidth + col * 8;
      for (int bit = 0; bit < 8; ++bit) {
        const int shift = 7 - bit;
        // Pixel values run 0 to 15: bits set in planes 0 and 2 give 5.
        p[bit] = static_cast<std::uint8_t>(((b[0] >> shift) & 1) | ((b[1] >> shift) & 1) << 1 |
                                           ((b[2] >> shift) & 1) << 2 | ((b[3] >> shift) & 1) << 3);
      }
    }
  }
}

constexpr int BandRows = 35;
constexpr int Bands = DR_ScreenHeight / BandRows;

}  // namespace

void DR_DrawImage(const DR_Image* image, std::int16_t x, std::int16_t y) {
  if (!image || !image->planes || image->width <= 0 || image->height <= 0) return;
  DR_MarkDirty(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
               static_cast<std::uint16_t>(x + image->width),
               static_cast<std::uint16_t>(y + image->height));
  const int bytes = (image->width + 7) / 8;
  if (bytes == DR_ScreenColumns && image->height == DR_ScreenHeight) {
    // A full-screen picture always lands at the origin, band by band so the
    // mouse cursor stays live.
    for (int band = 0; band < Bands; ++band) {
      ++DR_ScreenLock;
      PutPlanarRows(*image, 0, 0, band * BandRows, BandRows);
      --DR_ScreenLock;
      IN_UpdateMouse();
    }
    return;
  }
  ++DR_ScreenLock;
  // Placed by byte column, so x 13 draws from pixel 8.
  PutPlanarRows(*image, x / 8, y, 0, image->height);
  --DR_ScreenLock;
}

void DR_UpdateScreen() {
  // A full list stands for the whole screen; an empty one means nothing changed.
  if (DR_DirtyList.count >= DR_MaxDirty) {
    DR_UpdateWholeScreen();
    return;
  }
  if (DR_DirtyList.count == 0) return;
  ++DR_ScreenLock;
  // Erased before copying, or Saved would keep the old pixels and a later Erase would paint them
  // over the new ones.
  DRL_EraseCursor();
  for (int i = 0; i < DR_DirtyList.count; ++i) {
    const DR_DirtyArea& a = DR_DirtyList.areas[i];
    DRL_CopyArea(DR_DrawingPage(), DR_VisiblePage(), a.column, a.columns, a.row, a.rows);
  }
  --DR_ScreenLock;
  // Cleared only after every area is copied.
  DR_DirtyList.count = 0;
  DR_VisibleChanged();
  IN_UpdateMouse();
  DR_PresentVisible();
}

void DR_UpdateWholeScreen() {
  // Band by band, with the lock down and the mouse updated between bands, as in DR_DrawImage.
  for (int band = 0; band < Bands; ++band) {
    ++DR_ScreenLock;
    DRL_EraseCursor();
    DRL_CopyArea(DR_DrawingPage(), DR_VisiblePage(), 0, DR_ScreenColumns, band * BandRows,
                 BandRows);
    --DR_ScreenLock;
    IN_UpdateMouse();
  }
  DR_DirtyList.count = 0;
  DR_VisibleChanged();
  DR_PresentVisible();
}
