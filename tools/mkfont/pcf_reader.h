// Reads the glyphs of an X11 PCF bitmap font (plain or gzip-compressed).
#pragma once

#include <string>
#include <vector>

struct PcfGlyph {
  bool present = false;
  int leftBearing = 0, rightBearing = 0, width = 0, ascent = 0, descent = 0;
  // (ascent + descent) rows of (rightBearing - leftBearing) pixels, 1 = ink.
  std::vector<std::vector<bool>> rows;
};

struct PcfFont {
  int ascent = 0, descent = 0;
  std::vector<PcfGlyph> glyphs;  // indexed by character code 0..255
};

// False with a reason when the file cannot be read as a PCF font.
bool ReadPcf(const std::string& path, PcfFont* font, std::string* error);
