// The bitmap font: FONT1.EGA and its eight pre-shifted copies.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "gfx/draw.h"
#include "gfx/font_format.h"
#include "gfx/font_internal.h"
#include "lib/data_files.h"
#include "lib/exit.h"
#include "lib/memory.h"

DR_Font* DR_CurrentFont = nullptr;

namespace {

DR_Font Fonts[1];
bool FontLoaded[1] = {false};
int CurrentFontNumber = -1;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Beside the database, in BL_DATA (tests and tools), in the user's or the
// installed data folder.
File OpenFont(const char* name) { return File(std::fopen(LB_FindDataFile(name).c_str(), "rb")); }

bool ReadWord(std::FILE* f, std::uint16_t* value) {
  unsigned char b[2];
  if (std::fread(b, 1, 2, f) != 2) return false;
  *value = static_cast<std::uint16_t>(b[0] | b[1] << 8);
  return true;
}

void FreeCopies(DR_Font& font) {
  for (auto& copy : font.copies) {
    if (copy) LB_Free(copy);
    copy = nullptr;
  }
}

// Copy k = copy k-1 shifted right one bit as one continuous bit string.
void ShiftRightOneBit(const std::uint8_t* from, std::uint8_t* to, long size) {
  std::uint8_t carry = 0;
  for (long i = 0; i < size; ++i) {
    to[i] = static_cast<std::uint8_t>(from[i] >> 1 | carry);
    carry = static_cast<std::uint8_t>((from[i] & 1) << 7);
  }
}

// What the toolkit relies on beyond the file's own limits: rows enough for
// its frames and few enough for its fixed layouts, a baseline inside the
// cell, printable characters with a width a line of text can hold, and every
// glyph's ink inside its advance width (the renderer ORs only a glyph's
// first byte, and the pre-shifted copies need the seven pixels after the
// widest glyph blank). Returns what is wrong, or "" for a sound font.
std::string FontProblem(const DR_Font& font) {
  char why[120];
  if (font.height < DR_FontMinHeight || font.height > DR_FontMaxSoundHeight) {
    std::snprintf(why, sizeof why, "glyphs are %d rows high; the screens need %d to %d", font.height,
                  DR_FontMinHeight, DR_FontMaxSoundHeight);
    return why;
  }
  if (font.descent >= font.height) {
    std::snprintf(why, sizeof why, "a descent of %d rows leaves no room above it in %d-row glyphs",
                  font.descent, font.height);
    return why;
  }
  const int roomy = font.bytesPerRow * 8 - 7;
  const int widest = roomy < DR_FontMaxWidth ? roomy : DR_FontMaxWidth;
  for (int i = 0; i < DR_FontChars; ++i) {
    const int ch = DR_FontFirstChar + i;
    const int width = font.widths[i];
    const bool printable = ch < 127;
    if ((printable && width < 1) || width > widest) {
      std::snprintf(why, sizeof why, "character %d ('%c') is %d pixels wide; it must be %d to %d", ch,
                    printable ? ch : '?', width, printable ? 1 : 0, widest);
      return why;
    }
    const std::uint8_t* glyph = font.copies[0] + static_cast<long>(i) * font.height * font.bytesPerRow;
    for (int row = 0; row < font.height; ++row) {
      for (int byte = 0; byte < font.bytesPerRow; ++byte) {
        const int firstPixel = byte * 8;
        // Bits of this byte at or beyond the advance width must be clear.
        const int inside = width <= firstPixel ? 0 : (width - firstPixel >= 8 ? 8 : width - firstPixel);
        const std::uint8_t outside = static_cast<std::uint8_t>(0xFF >> inside);
        if (glyph[row * font.bytesPerRow + byte] & outside) {
          std::snprintf(why, sizeof why, "the glyph of character %d ('%c') has ink beyond its width of %d pixels",
                        ch, printable ? ch : '?', width);
          return why;
        }
      }
    }
  }
  return "";
}

}  // namespace

long DRL_GlyphOffsets[96];

void DRL_LoadFontFile(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "FONT%d.EGA", number + 1);
  File f = OpenFont(name);
  if (!f) LB_Exit("Couldn't open %s", name);

  DR_Font& font = Fonts[number];
  FreeCopies(font);
  FontLoaded[number] = false;
  if (CurrentFontNumber == number) {
    CurrentFontNumber = -1;
    DR_CurrentFont = nullptr;
  }
  std::uint16_t height = 0, bytesPerRow = 0, descent = 0;
  bool ok = ReadWord(f.get(), &height) && ReadWord(f.get(), &bytesPerRow) &&
            ReadWord(f.get(), &descent) &&
            std::fread(font.widths, 1, 96, f.get()) == 96;
  if (!ok) LB_Exit("Font %s is truncated", name);
  const std::int16_t signedHeight = static_cast<std::int16_t>(height);
  if (signedHeight < 0 || signedHeight > 31 || bytesPerRow < 1 || bytesPerRow > 7)
    LB_Exit("Font %s is too large", name);
  font.height = height;
  font.bytesPerRow = bytesPerRow;
  font.descent = descent;

  const long size = static_cast<long>(height) * bytesPerRow * 96;
  for (auto& copy : font.copies) {
    // A zero-height font still gets a block, so the copies are never null.
    copy = static_cast<std::uint8_t*>(LB_Alloc(size > 0 ? size : 1));
    if (!copy) {
      FreeCopies(font);
      LB_Exit("Not enough memory for fonts");
    }
  }
  if (size > 0 && std::fread(font.copies[0], 1, size, f.get()) != static_cast<std::size_t>(size)) {
    FreeCopies(font);
    LB_Exit("Font %s is truncated", name);
  }
  if (const std::string problem = FontProblem(font); !problem.empty()) {
    FreeCopies(font);
    LB_Exit("Font %s is damaged: %s", name, problem.c_str());
  }
  for (int k = 1; k < 8; ++k) ShiftRightOneBit(font.copies[k - 1], font.copies[k], size);
  FontLoaded[number] = true;
}

void DRL_LoadFonts() {
  DRL_LoadFontFile(0);
  DR_SetFont(0);
  DR_PenY = static_cast<std::int16_t>(Fonts[0].height - Fonts[0].descent);
  DR_PenX = 0;
}

void DR_SetFont(int number) {
  if (number >= 1 || number < 0) LB_Exit("DR_SetFont: Illegal font number");
  if (number == CurrentFontNumber) return;
  if (!FontLoaded[number]) LB_Exit("DR_SetFont: Font %d not loaded", number);
  CurrentFontNumber = number;
  DR_CurrentFont = &Fonts[number];
  for (int i = 0; i < 96; ++i) {
    DRL_GlyphOffsets[i] = static_cast<long>(i) * DR_CurrentFont->bytesPerRow * DR_CurrentFont->height;
  }
}
