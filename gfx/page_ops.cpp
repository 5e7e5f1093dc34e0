/*
 * Pages hold one byte per pixel, and a pixel's offset is row * 640 + column * 8 + bit. The area
 * fill and the copy cut their rectangle to the screen first. The masked writes instead drop each
 * off-screen byte on its own, so a string hanging over an edge still draws its visible part. The
 * pixel-mask table is filled once and then only read.
 */
#include "gfx/page_ops.h"

#include <algorithm>
#include <cstring>

#include "gfx/draw.h"
#include "lib/narrow.h"

std::uint8_t DRL_PixelMasks[8][8];

void DRL_BuildPixelMasks() {
  for (int s = 0; s < 8; ++s) {
    for (int e = 0; e < 8; ++e) {
      // Bits s..e-1 counted from bit 7. For s = 2, e = 5: 0x3F & ~0x07 = 0x38, which is pixels 2,
      // 3 and 4. Any s >= e gives an empty mask.
      DRL_PixelMasks[s][e] = s < e ? static_cast<std::uint8_t>((0xFF >> s) & ~(0xFF >> e)) : 0;
    }
  }
}

namespace {

// Cuts an area at the screen's edges; false when nothing is left.
bool Clip(int& column, int& columns, int& row, int& rows) {
  // Overlap with columns [0, 80) and rows [0, 350). For example, column -2 with 5 columns becomes
  // column 0 with 3 columns.
  int c0 = std::max(column, 0), c1 = std::min(column + columns, DR_ScreenColumns);
  int r0 = std::max(row, 0), r1 = std::min(row + rows, DR_ScreenHeight);
  if (c0 >= c1 || r0 >= r1) return false;
  column = c0;
  columns = c1 - c0;
  row = r0;
  rows = r1 - r0;
  return true;
}

}  // namespace

void DRL_FillColumns(std::uint8_t* page, int column, int columns, int row, int rows,
                     std::uint8_t colour) {
  if (!Clip(column, columns, row, rows)) return;
  for (int y = row; y < row + rows; ++y) {
    // Only the low four bits are stored, so every pixel keeps a 16-colour value.
    std::memset(page + y * DR_ScreenWidth + column * 8, colour & 15, LB_Index(columns * 8));
  }
}

void DRL_WriteMaskedByte(std::uint8_t* page, int column, int row, std::uint8_t mask,
                         std::uint8_t colour) {
  // A zero mask skips the bounds test and the loop. Bytes outside the screen are dropped silently
  // rather than clipped as an area.
  if (mask == 0 || column < 0 || column >= DR_ScreenColumns || row < 0 || row >= DR_ScreenHeight)
    return;
  std::uint8_t* p = page + row * DR_ScreenWidth + column * 8;
  for (int bit = 0; bit < 8; ++bit) {
    // Mask bit 7 is the leftmost pixel, p[0], which matches the glyph and image bit order.
    if (mask & (0x80 >> bit)) p[bit] = colour & 15;
  }
}

void DRL_FillMasked(std::uint8_t* page, int column, int row, int rows, std::uint8_t mask,
                    std::uint8_t colour) {
  for (int y = row; y < row + rows; ++y) DRL_WriteMaskedByte(page, column, y, mask, colour);
}

void DRL_CopyArea(const std::uint8_t* from, std::uint8_t* to, int column, int columns, int row,
                  int rows) {
  if (!Clip(column, columns, row, rows)) return;
  for (int y = row; y < row + rows; ++y) {
    // Both pages share one layout, so the same offset addresses the same pixel in each.
    const int at = y * DR_ScreenWidth + column * 8;
    std::memcpy(to + at, from + at, LB_Index(columns * 8));
  }
}
