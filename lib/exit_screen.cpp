/*
 * Builds the farewell screen at compile time as 80x25 character and attribute cells, and renders
 * it as text on demand. BuildExitScreen draws a blue framed box holding FarewellText.
 * LB_RenderExitScreen prints the rows up to the last non-blank one and turns each code page 437
 * byte into UTF-8. With colour, it adds ANSI colour codes whenever the attribute changes.
 * LB_ShowExitScreen uses colour only when standard output is a terminal.
 */
#include "lib/exit_screen.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr int Columns = 80;
constexpr int Rows = 25;

// The farewell screen, drawn once in text cells: '#' marks the double frame,
// everything else is text. Rows that are not listed stay blank.
constexpr std::array<std::string_view, 22> FarewellText = {
    "",
    "",
    "",
    "                                  B R A I N L A R K",
    "",
    "                          Thanks for playing - come back soon!",
    "",
    "#",
    "",
    "     Every question you played came from a question database. You can make",
    "     your own: write questions in a text file or a spreadsheet (CSV/TSV)",
    "     or take a trivia JSON export, and compile them with",
    "",
    "                           bldc -o MYQUIZ.BLD myquiz.blq",
    "",
    "     Then start the game with the database's name:   bl MYQUIZ",
    "",
    "     Check what the compiler made with                bldump MYQUIZ",
    "",
    "#",
    "",
    "          Brainlark - a quiz game for one to four players.   Good night!",
};

// Packs a text-mode attribute, with the foreground in the low four bits and the background above
// them: Attr(15, 1) is 0x1F.
constexpr unsigned char Attr(int foreground, int background) {
  return static_cast<unsigned char>(foreground | (background << 4));
}

// Every cell starts as a grey-on-black space. The box then covers rows 0 to 22 and columns 1 to
// 78, so columns 0 and 79 and rows 23 and 24 stay grey on black.
constexpr std::array<unsigned char, ExitScreenSize> BuildExitScreen() {
  std::array<unsigned char, ExitScreenSize> cells{};
  for (std::size_t i = 0; i < ExitScreenSize / 2; ++i) {
    cells[2 * i] = ' ';
    cells[2 * i + 1] = Attr(7, 0);
  }
  auto put = [&](int row, int column, unsigned char ch, unsigned char attr) {
    // Two bytes per cell: row 3, column 2 starts at byte 2 * (3 * 80 + 2) = 484.
    const auto cell = 2 * static_cast<std::size_t>(row * Columns + column);
    cells[cell] = ch;
    cells[cell + 1] = attr;
  };
  // Bottom is the number of text lines (22), so the lower edge falls just after the last line. The
  // text loop starts at 1 because row 0 is the top edge.
  constexpr int Top = 0, Bottom = static_cast<int>(FarewellText.size());
  const unsigned char frame = Attr(11, 1), text = Attr(15, 1), title = Attr(14, 1);
  for (int row = Top; row <= Bottom; ++row) {
    for (int column = 1; column < Columns - 1; ++column) put(row, column, ' ', text);
  }
  for (int column = 2; column < Columns - 2; ++column) {
    put(Top, column, 0xCD, frame);
    put(Bottom, column, 0xCD, frame);
  }
  for (int row = Top + 1; row < Bottom; ++row) {
    put(row, 1, 0xBA, frame);
    put(row, Columns - 2, 0xBA, frame);
  }
  put(Top, 1, 0xC9, frame);
  put(Top, Columns - 2, 0xBB, frame);
  put(Bottom, 1, 0xC8, frame);
  put(Bottom, Columns - 2, 0xBC, frame);
  for (int i = 1; i < static_cast<int>(FarewellText.size()); ++i) {
    std::string_view line = FarewellText[static_cast<std::size_t>(i)];
    if (line == "#") {  // a divider across the frame
      put(i, 1, 0xC7, frame);
      put(i, Columns - 2, 0xB6, frame);
      for (int column = 2; column < Columns - 2; ++column) put(i, column, 0xC4, frame);
      continue;
    }
    unsigned char attr = (i == 3) ? title : text;
    // Text starts at column 2, just inside the frame, and stops before column 78, so an overlong
    // line is cut instead of overwriting the right edge.
    for (int c = 0; c < static_cast<int>(line.size()) && c + 2 < Columns - 2; ++c) {
      put(i, c + 2, static_cast<unsigned char>(line[static_cast<std::size_t>(c)]), attr);
    }
  }
  return cells;
}

constexpr auto ExitScreenCells = BuildExitScreen();

// Code page 437 above 127, as Unicode, for the terminal.
constexpr char16_t Cp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Encodes a character below 0x10000 in one to three UTF-8 bytes; 0x2550 gives E2 95 90.
void LBL_AppendUtf8(std::string& out, char16_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

char16_t LBL_Cp437ToUnicode(unsigned char ch) {
  if (ch >= 0x80) return Cp437High[ch - 0x80];
  // Control bytes and DEL print as spaces; printable ASCII passes through unchanged.
  if (ch < 0x20 || ch == 0x7F) return u' ';
  return ch;
}

// The CGA colour order differs from ANSI's: swap red and blue.
int LBL_AnsiColour(int cga) {
  static constexpr int Map[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return Map[cga & 7];
}

// Scans up from the bottom row for a non-space character or a non-black background (bits 4 to 6),
// so trailing blank rows are not printed; -1 means the whole grid is blank.
int LBL_LastUsedRow(const unsigned char* cells) {
  for (int row = Rows - 1; row >= 0; --row) {
    for (int column = 0; column < Columns; ++column) {
      const unsigned char* cell = cells + 2 * (row * Columns + column);
      if (cell[0] != ' ' || (cell[1] & 0x70) != 0) return row;
    }
  }
  return -1;
}

}  // namespace

extern const std::array<unsigned char, ExitScreenSize> ExitScreen = ExitScreenCells;

std::string LB_RenderExitScreen(bool colour) {
  const unsigned char* cells = ExitScreenCells.data();
  std::string out;
  int lastRow = LBL_LastUsedRow(cells);
  for (int row = 0; row <= lastRow; ++row) {
    int lastAttr = -1;
    int end = Columns;
    // Without colour, trailing spaces are trimmed. With colour, every row keeps all 80 cells so
    // its background colours are printed.
    if (!colour) {
      while (end > 0 && cells[2 * (row * Columns + end - 1)] == ' ') --end;
    }
    for (int column = 0; column < end; ++column) {
      const unsigned char* cell = cells + 2 * (row * Columns + column);
      // Codes are sent only when the attribute changes. lastAttr restarts at -1 on each row
      // because the reset at the end of the previous row cleared the colours.
      if (colour && cell[1] != lastAttr) {
        lastAttr = cell[1];
        int fg = lastAttr & 15, bg = (lastAttr >> 4) & 7;
        char sgr[32];
        // Foregrounds 8 to 15 add bold to the base colour, and the background's blink bit is
        // dropped; attribute 0x1F gives ESC[0;1;37;44m.
        std::snprintf(sgr, sizeof sgr, "\x1b[0;%s%d;%dm", fg >= 8 ? "1;" : "",
                      30 + LBL_AnsiColour(fg), 40 + LBL_AnsiColour(bg));
        out += sgr;
      }
      LBL_AppendUtf8(out, LBL_Cp437ToUnicode(cell[0]));
    }
    if (colour) out += "\x1b[0m";
    out += '\n';
  }
  return out;
}

void LB_ShowExitScreen() {
  std::string screen = LB_RenderExitScreen(isatty(STDOUT_FILENO) != 0);
  std::fwrite(screen.data(), 1, screen.size(), stdout);
  std::fflush(stdout);
}
