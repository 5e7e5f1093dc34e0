// Proportional text: a string is composed one bit per pixel in a scratch
// buffer from the pre-shifted glyph copies, then written to the drawing page
// in the text colour in one pass.
#include <cstring>

#include "gfx/draw.h"
#include "gfx/font_internal.h"
#include "gfx/page_ops.h"
#include "gfx/video.h"
#include "lib/exit.h"
#include "lib/narrow.h"

std::uint16_t DR_PenX = 0;
std::int16_t DR_PenY = 0;
DR_Box DR_TextBox{};
// Text starts in colour 15.
std::uint8_t DR_TextColor = 15;

namespace {

// One scratch row has 84 bytes, and DR_DrawString exits when a string needs 84 or more. The 32
// rows cover every height up to 31.
constexpr int ScratchBytes = 84;
constexpr int ScratchRows = 32;
std::uint8_t Scratch[ScratchBytes * ScratchRows];

// Ends the program with the caller's routine name when no font is selected.
const DR_Font& Font(const char* routine) {
  if (!DR_CurrentFont) LB_Exit("%s: No font loaded", routine);
  return *DR_CurrentFont;
}

// One glyph into the buffer at byte p: the first byte of each row is ORed
// (the previous glyph's ink may share it), the rest copied.
void CopyGlyphRows(const std::uint8_t* glyph, int height, int bytesPerRow, std::uint8_t* at,
                   int stride) {
  for (int r = 0; r < height; ++r) {
    at[0] |= glyph[0];
    std::memcpy(at + 1, glyph + 1, LB_Index(bytesPerRow - 1));
    glyph += bytesPerRow;
    at += stride;
  }
}

}  // namespace

void DRL_BlitString(const char* string, int column, int top, int n, const DR_Font& font,
                    int bitPosition) {
  const int height = font.height;
  const int bytesPerRow = font.bytesPerRow;
  // Rows are packed at stride n, so only n * height bytes need clearing.
  std::memset(Scratch, 0, LB_Index(n) * LB_Index(height));
  // s is the bit offset inside scratch byte p, and it selects the pre-shifted copy. For example,
  // bitPosition 3 followed by a glyph of width 6 gives s = 9, so p advances one byte and the next
  // glyph uses copy 1.
  int s = bitPosition;
  int p = 0;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(string); *c; ++c) {
    // *c - 32 stays within 0..95 because DR_DrawString measures first, and measuring ends the
    // program on any character outside 32..127.
    const std::uint8_t* glyph = font.copies[s] + DRL_GlyphOffsets[*c - 32];
    CopyGlyphRows(glyph, height, bytesPerRow, Scratch + p, n);
    s += font.widths[*c - 32];
    p += s / 8;
    s %= 8;
  }
  std::uint8_t* page = DR_DrawingPage();
  // The second pass inks only set bits, so the page shows through between strokes.
  for (int r = 0; r < height; ++r) {
    for (int i = 0; i < n; ++i) {
      DRL_WriteMaskedByte(page, column + i, top + r, Scratch[r * n + i], DR_TextColor);
    }
  }
}

std::uint16_t DR_MeasureString(const char* string) {
  // A null string returns before the font check, so measuring it works with no font loaded.
  if (!string) return 0;
  const DR_Font& font = Font("DR_MeasureString");
  std::uint16_t width = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(string); *p; ++p) {
    if (*p < 32 || *p > 127) LB_Exit("DR_MeasureString: Illegal char 0x%02x", *p);
    width = static_cast<std::uint16_t>(width + font.widths[*p - 32]);
  }
  return width;
}

std::uint16_t DR_MeasureChar(char ch) {
  const char text[2] = {ch, '\0'};
  return DR_MeasureString(text);
}

void DR_SetTextColor(std::uint8_t colour) { DR_TextColor = colour; }

void DR_DrawString(const char* string) {
  const std::uint16_t w = DR_MeasureString(string);
  const DR_Font& font = Font("DR_DrawString");
  const int height = font.height;
  const int bytesPerRow = font.bytesPerRow;
  // The box is set even for an empty string. Its x0 == x1 then tells DR_MarkStringDirty there is
  // nothing to mark.
  DR_TextBox = {DR_PenX, static_cast<std::uint16_t>(DR_PenY - height),
                static_cast<std::uint16_t>(DR_PenX + w), static_cast<std::uint16_t>(DR_PenY)};
  if (w == 0) return;
  // The width in bytes plus one glyph row, which leaves room for the last glyph's trailing bytes.
  // For example, width 50 with bytesPerRow 2 gives 7 + 2 = 9.
  const int n = (w + 7) / 8 + bytesPerRow;
  if (n >= ScratchBytes) LB_Exit("DR_DrawString: String too large");
  const int top = DR_PenY - height;
  if (top < 0) LB_Exit("DR_DrawString: Negative y");

  ++DR_ScreenLock;
  // PenX 21 gives column 2 and bit position 5, so the first glyph comes from copy 5.
  DRL_BlitString(string, DR_PenX / 8, top, n, font, DR_PenX % 8);
  DR_PenX = static_cast<std::uint16_t>(DR_PenX + w);
  --DR_ScreenLock;
}

void DR_MarkStringDirty() {
  // An empty last string leaves x0 == x1, and nothing is marked.
  if (DR_TextBox.x0 == DR_TextBox.x1) return;
  DR_MarkDirty(DR_TextBox.x0, DR_TextBox.y0, DR_TextBox.x1, DR_TextBox.y1);
}
