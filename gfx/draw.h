// Drawing on the off-screen drawing page: solid rectangles, frames, planar
// images and proportional text in the program's bitmap font. Changed areas are
// collected in a short dirty list and copied to the visible page by
// DR_UpdateScreen. Nothing here clips against the caller's intent: callers keep
// everything inside the 640x350 screen (stray pixels beyond it are dropped).
#pragma once

#include <cstdint>

inline constexpr int DR_ScreenWidth = 640;
inline constexpr int DR_ScreenHeight = 350;
inline constexpr int DR_ScreenColumns = DR_ScreenWidth / 8;  // byte columns

// One dirty area, in byte columns and rows.
struct DR_DirtyArea {
  std::uint16_t column;   // first byte column
  std::uint16_t columns;  // number of byte columns
  std::uint16_t row;      // first row
  std::uint16_t rows;     // number of rows
};

inline constexpr int DR_MaxDirty = 32;
struct DR_DirtyListRecord {
  DR_DirtyArea areas[DR_MaxDirty];
  int count;  // 32 = the whole screen is dirty
};
extern DR_DirtyListRecord DR_DirtyList;

// The font record. The eight glyph copies are copy 0 shifted right by k
// pixels, so composing a string never shifts bits.
struct DR_Font {
  std::uint16_t bytesPerRow;  // 1..7
  std::uint16_t height;       // rows, 0..31
  std::uint16_t descent;      // DR_PenY - descent is the underline row
  std::uint8_t widths[96];    // advance widths of characters 32..127
  std::uint8_t* copies[8];    // each 96 * height * bytesPerRow bytes
};

// A planar image as pictures and icons hand it over: four bit planes, plane 0
// first; each plane is height rows of (width + 7) / 8 bytes, bit 7 leftmost.
// Plane k gives bit k of each pixel's colour. The bits belong to the caller.
struct DR_Image {
  std::int16_t width;
  std::int16_t height;
  const std::uint8_t* planes;  // 4 * height * ((width + 7) / 8) bytes
};
// Bytes of plane data an image of this size needs.
inline long DR_ImagePlaneBytes(int width, int height) { return 4L * height * ((width + 7) / 8); }

struct DR_Box {
  std::uint16_t x0, y0, x1, y1;
};

// Drawing state, one set for the whole program.
extern std::uint16_t DR_PenX;       // left edge of the next string
extern std::int16_t DR_PenY;        // the row just below the text
extern DR_Box DR_TextBox;           // the last string drawn
extern std::uint8_t DR_ScreenLock;  // raised while a page is being touched
extern std::uint8_t DR_TextColor;
extern DR_Font* DR_CurrentFont;  // font 0 once loaded

void DR_Rect(std::uint8_t colour, std::uint16_t x0, std::uint16_t y0, std::uint16_t x1,
             std::uint16_t y1);
// Left, top, right, bottom bands of thickness t.
void DR_Frame(std::uint8_t colour, std::uint16_t thickness, std::uint16_t x0, std::uint16_t y0,
              std::uint16_t x1, std::uint16_t y1);
// Top-left corner at byte column x / 8, row y; a 640x350 image always lands
// at the origin.
void DR_DrawImage(const DR_Image* image, std::int16_t x, std::int16_t y);

std::uint16_t DR_MeasureString(const char* string);  // null measures 0
std::uint16_t DR_MeasureChar(char ch);
// Draws at the pen in the text colour, advances DR_PenX, sets DR_TextBox;
// marks nothing dirty (see DR_MarkStringDirty).
void DR_DrawString(const char* string);
void DR_MarkStringDirty();
void DR_SetTextColor(std::uint8_t colour);
void DR_SetFont(int font);

void DR_MarkDirty(std::uint16_t x0, std::uint16_t y0, std::uint16_t x1, std::uint16_t y1);
void DR_UpdateScreen();
void DR_UpdateWholeScreen();

// The module's start and stop (see gfx/video.h), here too because the
// start-up table names them alongside the drawing routines.
void DR_Startup();
void DR_Shutdown();

// Reads FONT1.EGA from the data folders (lib/data_files.h: beside the
// database, BL_DATA for tests, the user's and the installed data folder).
// Called by DR_Startup.
void DRL_LoadFonts();
