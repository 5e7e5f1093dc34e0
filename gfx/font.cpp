// The bitmap font: FONT1.EGA and its eight pre-shifted copies.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "gfx/draw.h"
#include "gfx/font_internal.h"
#include "lib/data_files.h"
#include "lib/exit.h"
#include "lib/font_file.h"
#include "lib/memory.h"

DR_Font* DR_CurrentFont = nullptr;

namespace {

// Only font 0 exists. CurrentFontNumber -1 means no font is selected, so the first DR_SetFont(0)
// always builds the offset table.
DR_Font Fonts[1];
bool FontLoaded[1] = {false};
int CurrentFontNumber = -1;

// Frees each copy that is present and nulls it, so it may run on a font never loaded or already
// freed.
void FreeCopies(DR_Font& font) {
  for (auto& copy : font.copies) {
    if (copy) LB_Free(copy);
    copy = nullptr;
  }
}

// Copy k = copy k-1 shifted right one bit as one continuous bit string.
void ShiftRightOneBit(const std::uint8_t* from, std::uint8_t* to, long size) {
  // carry holds the previous byte's low bit, moved to bit 7, so each byte's last pixel flows into
  // the next byte across row and glyph ends. For example, 0x81, 0x00 become 0x40, 0x80.
  std::uint8_t carry = 0;
  for (long i = 0; i < size; ++i) {
    to[i] = static_cast<std::uint8_t>(from[i] >> 1 | carry);
    carry = static_cast<std::uint8_t>((from[i] & 1) << 7);
  }
}

}  // namespace

long DRL_GlyphOffsets[96];

// Number 0 reads FONT1.EGA. Any read fault ends the program with a message naming the file.
void DRL_LoadFontFile(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "FONT%d.EGA", number + 1);

  DR_Font& font = Fonts[number];
  FreeCopies(font);
  // The old selection is dropped before reading, so DR_CurrentFont never points at the freed
  // copies.
  FontLoaded[number] = false;
  if (CurrentFontNumber == number) {
    CurrentFontNumber = -1;
    DR_CurrentFont = nullptr;
  }
  // Beside the database, in BL_DATA (tests and tools), in the user's or the
  // installed data folder.
  LB_FontFile file;
  std::string why;
  switch (LB_ReadFontFile(LB_FindDataFile(name), file, why)) {
    case LB_FontFault::None:
      break;
    case LB_FontFault::Missing:
      LB_Exit("Couldn't open %s", name);
    case LB_FontFault::TooLarge:
      LB_Exit("Font %s is too large: %s", name, why.c_str());
    case LB_FontFault::Truncated:
      LB_Exit("Font %s is truncated: %s", name, why.c_str());
    case LB_FontFault::Damaged:
      LB_Exit("Font %s is damaged: %s", name, why.c_str());
  }
  font.height = static_cast<std::uint16_t>(file.height);
  font.bytesPerRow = static_cast<std::uint16_t>(file.bytesPerRow);
  font.descent = static_cast<std::uint16_t>(file.descent);
  std::memcpy(font.widths, file.widths, sizeof font.widths);

  const long size = static_cast<long>(file.glyphs.size());
  for (auto& copy : font.copies) {
    // Each of the eight copies is as large as the file's whole glyph block. If any allocation
    // fails, the copies already made are freed before exiting.
    copy = static_cast<std::uint8_t*>(LB_Alloc(file.glyphs.size()));
    if (!copy) {
      FreeCopies(font);
      LB_Exit("Not enough memory for fonts");
    }
  }
  std::memcpy(font.copies[0], file.glyphs.data(), file.glyphs.size());
  // Each copy is built from the one before it, so copy k is copy 0 shifted right k bits.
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
  // Only number 0 is accepted; anything else ends the program.
  if (number >= 1 || number < 0) LB_Exit("DR_SetFont: Illegal font number");
  // Reselecting the current font returns before the offset table is rebuilt.
  if (number == CurrentFontNumber) return;
  if (!FontLoaded[number]) LB_Exit("DR_SetFont: Font %d not loaded", number);
  CurrentFontNumber = number;
  DR_CurrentFont = &Fonts[number];
  // Glyph i starts i * bytesPerRow * height bytes in. For example, bytesPerRow 2 and height 12 put
  // 'A' (index 33) at 792.
  for (int i = 0; i < 96; ++i) {
    DRL_GlyphOffsets[i] =
        static_cast<long>(i) * DR_CurrentFont->bytesPerRow * DR_CurrentFont->height;
  }
}
