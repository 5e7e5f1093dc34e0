// The program's own mouse cursor, drawn on the visible page. Each screen
// pixel under it becomes (pixel AND mask) XOR image in all four bit planes.
#include <algorithm>
#include <cstring>

#include "gfx/cursor.h"
#include "gfx/input.h"
#include "gfx/page_ops.h"
#include "gfx/video.h"

// Nonzero makes DR_MoveCursor erase the cursor instead of drawing it.
std::uint8_t DR_CursorHide = 0;

namespace {

constexpr int CursorRows = 16;
constexpr int CursorBytes = 3;
// A 16-pixel shape shifted right by up to seven pixels still fits in three bytes.
constexpr int CursorPixels = CursorBytes * 8;

// Shape 0, the arrow: one character per pixel from the left; screen-mask
// rows are padded with '1', image-mask rows with '0'.
constexpr const char* ArrowScreenMask[CursorRows] = {
    "100",       "1000",       "10000",       "100000",       "1000000",  "10000000",
    "100000000", "1000000000", "10000000000", "100000000000", "10000000", "100010000",
    "100110000", "1111110000", "1111110000",  "1111111000"};
constexpr const char* ArrowImageMask[CursorRows] = {
    "",         "001",       "0011",       "00111",   "001111",  "0011111",
    "00111111", "001111111", "0011111111", "0011111", "0011011", "00100011",
    "00000011", "000000011", "000000011",  ""};

// Index k holds the masks shifted right by k pixels, chosen by x % 8 so drawing can start on a
// byte-aligned column.
std::uint8_t ScreenMask[8][CursorRows][CursorBytes];
std::uint8_t ImageMask[8][CursorRows][CursorBytes];

bool Drawn = false;
int DrawnX = 0, DrawnY = 0;  // also the position DR_RestoreCursor uses
// The page pixels the cursor covers, written back by Erase at the same aligned position.
std::uint8_t Saved[CursorRows][CursorPixels];

// Reads up to 16 characters, most significant bit first, and missing ones take PAD: "100" padded
// with '1' gives 0x9F, 0xFF and a zero third byte.
void BuildRow(const char* text, char pad, std::uint8_t out[CursorBytes]) {
  std::uint8_t bytes[CursorBytes] = {0, 0, 0};
  const std::size_t length = std::strlen(text);
  for (int i = 0; i < 16; ++i) {
    const char c = i < static_cast<int>(length) ? text[i] : pad;
    if (c == '1') bytes[i / 8] |= static_cast<std::uint8_t>(0x80 >> (i % 8));
  }
  std::memcpy(out, bytes, CursorBytes);
}

void ShiftRight(const std::uint8_t from[CursorBytes], std::uint8_t to[CursorBytes],
                std::uint8_t entering) {
  // The entering bit fills the vacated left pixel: 1 in screen masks keeps that pixel, 0 in image
  // masks leaves it unflipped.
  to[0] = static_cast<std::uint8_t>(from[0] >> 1 | entering << 7);
  to[1] = static_cast<std::uint8_t>(from[1] >> 1 | (from[0] & 1) << 7);
  to[2] = static_cast<std::uint8_t>(from[2] >> 1 | (from[1] & 1) << 7);
}

void Erase() {
  if (!Drawn) return;
  std::uint8_t* page = DR_VisiblePage();
  // Uses the same byte-aligned left edge and the same off-screen skips as DrawAt, so only pixels
  // that were saved are written back.
  const int left = DrawnX / 8 * 8;
  for (int r = 0; r < CursorRows; ++r) {
    const int y = DrawnY + r;
    if (y < 0 || y >= DR_ScreenHeight) continue;
    for (int i = 0; i < CursorPixels; ++i) {
      const int x = left + i;
      if (x >= 0 && x < DR_ScreenWidth) page[y * DR_ScreenWidth + x] = Saved[r][i];
    }
  }
  Drawn = false;
  DR_VisibleChanged();
}

void DrawAt(int x, int y) {
  // Erased first so Saved records the page without the old cursor.
  Erase();
  // The mouse layer keeps the hot spot on the screen; stay safe for others.
  x = std::clamp(x, 0, DR_ScreenWidth - 1);
  y = std::clamp(y, 0, DR_ScreenHeight - 1);
  std::uint8_t* page = DR_VisiblePage();
  const int left = x / 8 * 8;
  const int k = x % 8;
  for (int r = 0; r < CursorRows; ++r) {
    const int row = y + r;
    for (int i = 0; i < CursorPixels; ++i) {
      const int col = left + i;
      const bool inside = row >= 0 && row < DR_ScreenHeight && col >= 0 && col < DR_ScreenWidth;
      if (!inside) continue;
      std::uint8_t& pixel = page[row * DR_ScreenWidth + col];
      Saved[r][i] = pixel;
      const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (i % 8));
      const bool keep = ScreenMask[k][r][i / 8] & bit;
      const bool flip = ImageMask[k][r][i / 8] & bit;
      // Mask bit 0 clears the pixel and image bit 1 then inverts its low four bits: both 0 gives
      // 0, mask 0 with image 1 gives 15.
      pixel = static_cast<std::uint8_t>((keep ? pixel : 0) ^ (flip ? 15 : 0));
    }
  }
  Drawn = true;
  DrawnX = x;
  DrawnY = y;
  DR_VisibleChanged();
}

}  // namespace

void DRL_EraseCursor() { Erase(); }
// Forgets the drawing without restoring Saved, so those pixels are never written back.
void DRL_ForgetCursor() { Drawn = false; }

void DR_SetCursorShape(int /*shape: only the arrow exists*/) {
  // Raising the lock makes DR_MoveCursor and DR_RemoveCursor return untouched while the masks are
  // rebuilt.
  ++DR_ScreenLock;
  Erase();
  for (int r = 0; r < CursorRows; ++r) {
    BuildRow(ArrowScreenMask[r], '1', ScreenMask[0][r]);
    // Past the 16 pixels the shape keeps the screen and flips nothing.
    ScreenMask[0][r][2] = 0xFF;
    BuildRow(ArrowImageMask[r], '0', ImageMask[0][r]);
    ImageMask[0][r][2] = 0x00;
  }
  for (int k = 1; k < 8; ++k) {
    for (int r = 0; r < CursorRows; ++r) {
      ShiftRight(ScreenMask[k - 1][r], ScreenMask[k][r], 1);
      ShiftRight(ImageMask[k - 1][r], ImageMask[k][r], 0);
    }
  }
  DR_RestoreCursor();
  --DR_ScreenLock;
}

void DR_RemoveCursor() {
  if (DR_ScreenLock != 0) return;
  ++DR_ScreenLock;
  Erase();
  --DR_ScreenLock;
}

void DR_RestoreCursor() {
  ++DR_ScreenLock;
  // Redraws at the last position whatever DR_CursorHide holds.
  DrawAt(DrawnX, DrawnY);
  --DR_ScreenLock;
}

void DR_MoveCursor(std::int16_t x, std::int16_t y) {
  if (DR_ScreenLock != 0) return;
  ++DR_ScreenLock;
  // Already drawn at this point means there is nothing to do.
  if (!(Drawn && DrawnX == x && DrawnY == y)) {
    if (DR_CursorHide == 0) {
      DrawAt(x, y);
    } else {
      Erase();
    }
  }
  --DR_ScreenLock;
}
