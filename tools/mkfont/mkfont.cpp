// mkfont: converts an X11 PCF bitmap font into the program's font file.
//
//   mkfont [--rows N] INPUT.pcf[.gz] OUTPUT.EGA
//
// --rows N pads the cell to N rows with blank rows above the tallest
// ascender (leading), so a font keeps its glyphs and widths while lines sit
// N rows apart; the descent, and so the underline row, stays the source's.
// Every glyph is placed on a common baseline, moved right if its ink starts
// left of the pen, and its advance widened if the ink reaches past it, so
// that all ink lies inside the advance width; each row keeps at least seven
// blank pixels on the right, which the renderer's pre-shifted copies need.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lib/atomic_file.h"
#include "lib/font_file.h"
#include "lib/narrow.h"
#include "tools/mkfont/pcf_reader.h"

namespace {

struct Cell {
  int advance = 0;
  std::vector<std::vector<bool>> pixels;  // height rows of advance pixels
};

Cell Place(const PcfGlyph& g, int height, int fontAscent) {
  Cell cell;
  const int shift = g.leftBearing < 0 ? -g.leftBearing : 0;
  cell.advance = std::max(g.width + shift, g.rightBearing + shift);
  cell.pixels.assign(LB_Index(height), std::vector<bool>(LB_Index(cell.advance), false));
  for (int r = 0; r < static_cast<int>(g.rows.size()); ++r) {
    const int y = fontAscent - g.ascent + r;
    if (y < 0 || y >= height) continue;
    for (int x = 0; x < static_cast<int>(g.rows[LB_Index(r)].size()); ++x) {
      const int px = g.leftBearing + shift + x;
      if (g.rows[LB_Index(r)][LB_Index(x)] && px >= 0 && px < cell.advance)
        cell.pixels[LB_Index(y)][LB_Index(px)] = true;
    }
  }
  return cell;
}

void PutWord(std::vector<unsigned char>& out, int value) {
  out.push_back(static_cast<unsigned char>(value & 0xFF));
  out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

int Usage() {
  std::fprintf(stderr, "Usage: mkfont [--rows N] INPUT.pcf[.gz] OUTPUT.EGA\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  int rows = 0;  // 0: the source's own height
  int arg = 1;
  if (argc == 5 && std::string(argv[1]) == "--rows") {
    rows = std::atoi(argv[2]);
    if (rows < 1) return Usage();
    arg = 3;
  } else if (argc != 3) {
    return Usage();
  }
  const char* input = argv[arg];
  const char* output = argv[arg + 1];
  PcfFont font;
  std::string error;
  if (!ReadPcf(input, &font, &error)) {
    std::fprintf(stderr, "mkfont: %s\n", error.c_str());
    return 1;
  }
  const int ownHeight = font.ascent + font.descent;
  if (rows != 0 && rows < ownHeight) {
    std::fprintf(stderr, "mkfont: %s is %d rows high; --rows %d would cut its glyphs\n", input,
                 ownHeight, rows);
    return 1;
  }
  // Leading goes above the ascent: the glyphs keep their baseline distance
  // from the cell's bottom.
  if (rows != 0) font.ascent += rows - ownHeight;
  const int height = font.ascent + font.descent;
  if (height < 1 || height > LB_FontMaxHeight) {
    std::fprintf(stderr, "mkfont: a %d-row font does not fit the format\n", height);
    return 1;
  }
  std::vector<Cell> cells;
  int widest = 0;
  for (int ch = LB_FontFirstChar; ch < LB_FontFirstChar + LB_FontChars; ++ch) {
    const PcfGlyph& g = font.glyphs[LB_Index(ch)];
    Cell cell;
    if (g.present) {
      cell = Place(g, height, font.ascent);
    } else {
      // A character the source lacks (DEL) is blank, as wide as a space.
      cell.advance = font.glyphs[' '].width;
      cell.pixels.assign(LB_Index(height), std::vector<bool>(LB_Index(cell.advance), false));
    }
    widest = std::max(widest, cell.advance);
    cells.push_back(cell);
  }
  const int bytesPerRow = (widest + 7 + 7) / 8;
  if (bytesPerRow > LB_FontMaxBytesPerRow) {
    std::fprintf(stderr, "mkfont: glyphs %d pixels wide do not fit the format\n", widest);
    return 1;
  }

  // The font the game will be given must be one it can draw every screen with.
  LB_FontFile check;
  check.height = height;
  check.bytesPerRow = bytesPerRow;
  check.descent = font.descent;
  std::vector<unsigned char> out;
  PutWord(out, height);
  PutWord(out, bytesPerRow);
  PutWord(out, font.descent);
  for (const Cell& cell : cells) out.push_back(static_cast<unsigned char>(cell.advance));
  for (const Cell& cell : cells) {
    for (int r = 0; r < height; ++r) {
      std::vector<unsigned char> row(LB_Index(bytesPerRow), 0);
      for (int x = 0; x < cell.advance; ++x) {
        if (cell.pixels[LB_Index(r)][LB_Index(x)])
          row[LB_Index(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
      }
      out.insert(out.end(), row.begin(), row.end());
    }
  }
  for (int i = 0; i < LB_FontChars; ++i) check.widths[i] = out[LB_Index(6 + i)];
  check.glyphs.assign(out.begin() + LB_FontHeaderBytes, out.end());
  if (const std::string problem = LB_FontProblem(check); !problem.empty()) {
    std::fprintf(stderr, "mkfont: the game could not use this font: %s\n", problem.c_str());
    return 1;
  }
  if (!LB_WriteFileAtomically(
          output, std::string_view(reinterpret_cast<const char*>(out.data()), out.size()), error)) {
    std::fprintf(stderr, "mkfont: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %d rows, %d bytes per row, descent %d, widest glyph %d\n", output, height,
              bytesPerRow, font.descent, widest);
  return 0;
}
