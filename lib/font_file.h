// The font file FONT1.EGA, read and checked in one place for the game, bldc
// and mkfont. Little-endian: height (signed 16), bytes per glyph row (16),
// descent (16), 96 advance widths (characters 32..127, one byte each),
// then the glyphs in character order, each height rows of bytes-per-row
// bytes, bit 7 leftmost, 1 = ink.
//
// A font is taken only when the game can draw every screen with it: the
// file's own limits, what the renderer relies on (ink inside each glyph's
// width, the seven pixels after the widest glyph blank), and the room the
// screens give their text (see LB_FontProblem).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/text_layout.h"

inline constexpr int LB_FontFirstChar = 32;
inline constexpr int LB_FontChars = 96;
inline constexpr int LB_FontHeaderBytes = 6 + LB_FontChars;  // 102
inline constexpr int LB_FontMaxHeight = 31;
inline constexpr int LB_FontMaxBytesPerRow = 7;

// The screens' bounds the check derives its limits from. Dialogs are sized
// in character cells: a cell is as wide as "X" and as high as the font.
inline constexpr int LB_ScreenWidth = 640;
inline constexpr int LB_ScreenHeight = 350;
inline constexpr int LB_DialogMaxColumns = 60;    // New Game's subjects, the information screen
inline constexpr int LB_DialogMaxRows = 18;       // the help viewer, centred
inline constexpr int LB_DialogMaxUpperRows = 15;  // the information screen, in the upper third
// The help viewer: 50 columns, its topics buttons of 200 pixels centred.
inline constexpr int LB_HelpColumns = 50;
inline constexpr int LB_HelpTopicWidth = 200;
// The time limit and the stake are typed in fields 30 pixels wide for up
// to three digits.
inline constexpr int LB_NumberFieldDigits = 3;
inline constexpr int LB_NumberFieldWidth = 30;
// The about box and the information screen, whose lines are the database's
// own texts (bldc fits them by the font, see tools/bldc/check/fit_checks.h).
inline constexpr int LB_AboutColumns = 50;
inline constexpr int LB_InfoColumns = 60;
// Check boxes and radio buttons draw their box a font height tall and half
// of "WW" wide, the tick mark three pixels inside a one-pixel frame: below
// these there is no room for the mark.
inline constexpr int LB_FontMinHeight = 10;
inline constexpr int LB_IndicatorMinWidth = 7;  // of "W"
// A comment under a result is given four spaces beside its text, where its
// label takes two and 8 pixels: a space narrower than this runs it out.
inline constexpr int LB_SpaceMinWidth = 4;

// A fixed line of text the screens show in a fixed room, measured by the
// check: the widest of each screen.
struct LB_FontBoundingLine {
  const char* where;  // "the player status window's heading"
  const char* text;
  int room;  // pixels
};

// The status window's heading: its columns are spaced with blanks, so it
// is the widest fixed line the game shows. The window is 600 pixels wide.
inline constexpr const char* LB_StatusHeading =
    "Name               Question      Correct      Missed      Hints Used      "
    "Bonuses      Score";

struct LB_FontFile {
  int height = 0;
  int bytesPerRow = 0;
  int descent = 0;
  unsigned char widths[LB_FontChars] = {};
  std::vector<std::uint8_t> glyphs;  // LB_FontChars * height * bytesPerRow bytes

  LB_FontMetrics Metrics() const;
};

enum class LB_FontFault {
  None,
  Missing,    // cannot be opened
  TooLarge,   // taller than 31 rows or wider than 7 bytes a row: the format's own limits
  Truncated,  // ends before its glyphs do
  Damaged,    // a field no font has, or one the screens cannot be drawn with
};

// Reads and checks the font at PATH. On a fault WHY says what is wrong,
// without the file's name ("glyphs are 21 rows high; ...").
LB_FontFault LB_ReadFontFile(const std::string& path, LB_FontFile& font, std::string& why);

// What keeps the game from drawing every screen with FONT, "" when nothing
// does: the heights, widths and ink the renderer and the screens need.
std::string LB_FontProblem(const LB_FontFile& font);
