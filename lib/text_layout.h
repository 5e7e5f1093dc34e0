// Text measured and word-wrapped by the game's font alone, with no screen:
// the paragraph control formats its lines with it, and bldc uses the same
// code to tell whether a text fits where the game shows it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// What layout needs of a font: its height and the advance widths of the
// printable characters. Taken from the loaded font, or read from the font
// file by tools (lib/font_file.h).
struct LB_FontMetrics {
  int height = 0;
  int descent = 0;
  unsigned char widths[96] = {};  // characters 32..127

  // Width in pixels; characters outside 32..127 add nothing.
  int Measure(std::string_view text) const;
};

// TEXT as it fits WIDTH pixels: whole when it does, else cut at its end
// with "..." (or cut in its middle, keeping both ends, when MIDDLE: a path
// keeps its start and its file name).
std::string LB_ElideToWidth(const LB_FontMetrics& font, std::string_view text, int width,
                            bool middle = false);

// TEXT cut in the middle to fit ROOM pixels: its start, "...", and its end,
// each about half the room, so that names which differ only at the end
// ("... part 1", "... part 2") still tell apart. TEXT itself when it fits.
std::string LB_ElideMiddle(std::string_view text, int room, const LB_FontMetrics& font);

// The toolkit's automatic width of a control made with width 0: its title
// as shown (a space each side, no "&" marker) plus 8; a button is at least
// "XXXXX" wide.
int LB_ControlWidth(const LB_FontMetrics& font, std::string_view shownTitle, bool button);

// A paragraph's lines. A word ends at a space, at any other character below
// "!", at 127 and above and at "~"; a carriage return, a line feed or "~"
// ends the line too. A word joins the line while the line, the word and one
// space stay narrower than AVAILABLE; a word wider than that gets a line of
// its own (and runs past the edge: see WidestLine).
struct LB_WrappedText {
  std::vector<std::string> lines;
  bool placed = false;  // at least one word (possibly empty) was placed
  int widestLine = 0;   // pixels
};
LB_WrappedText LB_WrapText(std::string_view text, int available, const LB_FontMetrics& font);

// The same wrapping, measured only: what a layout needs to place the
// paragraph, without building its lines.
struct LB_TextShape {
  int lines = 0;
  bool placed = false;
  int widestLine = 0;     // pixels
  int lastLineWidth = 0;  // pixels
};
LB_TextShape LB_MeasureWrappedText(std::string_view text, int available,
                                   const LB_FontMetrics& font);
