/*
 * Reads a font file and decides whether every game screen can be drawn with it. LB_ReadFontFile
 * parses the little-endian header, refuses fields beyond the format's limits or below any font's,
 * loads the glyph bytes and passes the result to LB_FontProblem. That function derives height and
 * width bounds from the screen constants, runs GlyphProblem's per-glyph ink checks and measures
 * fixed lines through LB_FontMetrics. Each check reports only the first problem it finds, as a
 * sentence; an empty string accepts the font.
 */
#include "lib/font_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "lib/file_handle.h"

namespace {

// A window's frame reaches 10 pixels beyond its text area on each side,
// and 11 with its outline; a dialog's title strip adds a row of text.
constexpr int FrameReach = 11;
// The status window (x 20 to 620): its title strip runs over the frame.
constexpr int StatusTitleRoom = 620;

const LB_FontBoundingLine BoundingLines[] = {
    {"the player status window's heading", LB_StatusHeading, StatusTitleRoom},
};

// Formats up to three ints into a message of at most 199 characters; any arguments the format does
// not use are ignored.
std::string Printf(const char* format, int a, int b = 0, int c = 0) {
  char text[200];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

// The tallest font with which a dialog of ROWS rows, centred (or in the
// upper third when UPPER), keeps its frame and title strip on the screen.
bool DialogFitsHeight(int rows, bool upper, int height) {
  const int h = rows * height;
  const int top = upper ? (LB_ScreenHeight - h) / 3 : (LB_ScreenHeight - h) / 2;
  // For example, 18 centred rows of 16 pixels give h = 288 and top = 31; then 31 - 16 - 11 = 4 and
  // 31 + 288 + 11 = 330 both stay inside 350.
  return top - height - FrameReach >= 0 && top + h + FrameReach <= LB_ScreenHeight;
}

std::string GlyphProblem(const LB_FontFile& font) {
  // Ink outside a glyph's advance width would be cut by the next glyph (the
  // renderer ORs only a glyph row's first byte), and the pre-shifted copies
  // need the seven pixels after the widest glyph blank.
  const int roomy = font.bytesPerRow * 8 - 7;
  for (int i = 0; i < LB_FontChars; ++i) {
    const int ch = LB_FontFirstChar + i;
    const int width = font.widths[i];
    // Characters 32 to 126 need a width; 127 may be zero wide and shows as '?' in messages.
    const bool printable = ch < 127;
    const char shown = printable ? static_cast<char>(ch) : '?';
    if (printable && width < 1) {
      char why[120];
      std::snprintf(
          why, sizeof why,
          "character %d ('%c') is 0 pixels wide; every printable character needs 1 or more", ch,
          shown);
      return why;
    }
    if (width > roomy) {
      char why[160];
      std::snprintf(
          why, sizeof why,
          "character %d ('%c') is %d pixels wide; glyph rows of %d bytes hold characters up to %d",
          ch, shown, width, font.bytesPerRow, roomy);
      return why;
    }
    const std::uint8_t* glyph =
        font.glyphs.data() + static_cast<long>(i) * font.height * font.bytesPerRow;
    for (int row = 0; row < font.height; ++row) {
      for (int byte = 0; byte < font.bytesPerRow; ++byte) {
        const int firstPixel = byte * 8;
        // Counts the pixels of this byte that lie inside the width. With width 10, byte 0 has 8
        // and byte 1 has 2, so byte 1's mask 0xFF >> 2 = 0x3F flags any ink in its last six bits.
        const int inside =
            width <= firstPixel ? 0 : (width - firstPixel >= 8 ? 8 : width - firstPixel);
        const std::uint8_t outside = static_cast<std::uint8_t>(0xFF >> inside);
        if (glyph[row * font.bytesPerRow + byte] & outside) {
          char why[120];
          std::snprintf(why, sizeof why,
                        "the glyph of character %d ('%c') has ink beyond its width of %d pixels",
                        ch, shown, width);
          return why;
        }
      }
    }
  }
  return "";
}

}  // namespace

LB_FontMetrics LB_FontFile::Metrics() const {
  LB_FontMetrics metrics;
  metrics.height = height;
  metrics.descent = descent;
  std::memcpy(metrics.widths, widths, sizeof metrics.widths);
  return metrics;
}

std::string LB_FontProblem(const LB_FontFile& font) {
  // Heights: the tallest dialogs must keep their frames on the screen.
  int tallest = LB_FontMinHeight - 1;
  while (tallest < LB_FontMaxHeight && DialogFitsHeight(LB_DialogMaxRows, false, tallest + 1) &&
         DialogFitsHeight(LB_DialogMaxUpperRows, true, tallest + 1))
    ++tallest;
  if (font.height < LB_FontMinHeight)
    return Printf(
        "glyphs are %d rows high; the screens need %d to %d (a check box's mark needs the least)",
        font.height, LB_FontMinHeight, tallest);
  if (font.height > tallest)
    return Printf(
        "glyphs are %d rows high; the screens need %d to %d (the tallest dialogs must fit the "
        "screen's 350 rows)",
        font.height, LB_FontMinHeight, tallest);
  if (font.descent >= font.height)
    return Printf("a descent of %d rows leaves no room above it in %d-row glyphs", font.descent,
                  font.height);
  if (std::string glyphs = GlyphProblem(font); !glyphs.empty()) return glyphs;

  // Widths: dialogs are as many "X" wide as they have columns.
  const int cell = font.widths['X' - LB_FontFirstChar];
  // (640 - 22) / 60 rounds down to 10 pixels.
  const int widestCell = (LB_ScreenWidth - 2 * FrameReach) / LB_DialogMaxColumns;
  if (cell > widestCell)
    return Printf(
        "\"X\" is %d pixels wide; the widest dialogs, %d columns of \"X\", need it at most %d",
        cell, LB_DialogMaxColumns, widestCell);
  // Rounded up: 200 pixels over 50 columns need cells of at least 4.
  const int narrowestCell = (LB_HelpTopicWidth + LB_HelpColumns - 1) / LB_HelpColumns;
  if (cell < narrowestCell)
    return Printf(
        "\"X\" is %d pixels wide; the help viewer's %d columns of \"X\" need it at least %d to "
        "hold "
        "its topic buttons",
        cell, LB_HelpColumns, narrowestCell);
  const int w = font.widths['W' - LB_FontFirstChar];
  if (w < LB_IndicatorMinWidth)
    return Printf(
        "\"W\" is %d pixels wide; check boxes and radio buttons, half of \"WW\" wide, need it at "
        "least %d",
        w, LB_IndicatorMinWidth);
  int digit = 0;
  // Only the widest digit matters: three of them must fit the 30-pixel field, so no digit may
  // exceed 10 pixels.
  for (char c = '0'; c <= '9'; ++c)
    digit = std::max(digit, static_cast<int>(font.widths[c - LB_FontFirstChar]));
  if (digit * LB_NumberFieldDigits > LB_NumberFieldWidth)
    return Printf(
        "digits are up to %d pixels wide; the time limit and stake fields hold %d in %d pixels",
        digit, LB_NumberFieldDigits, LB_NumberFieldWidth);
  // Index 0 is character 32, the space.
  const int space = font.widths[0];
  if (space < LB_SpaceMinWidth)
    return Printf("a space is %d pixels wide; the comment under a result needs at least %d", space,
                  LB_SpaceMinWidth);
  const LB_FontMetrics metrics = font.Metrics();
  for (const LB_FontBoundingLine& line : BoundingLines) {
    const int width = metrics.Measure(line.text);
    if (width > line.room) {
      char why[200];
      std::snprintf(why, sizeof why, "%s is %d pixels wide in this font; it has room for %d",
                    line.where, width, line.room);
      return why;
    }
  }
  return "";
}

LB_FontFault LB_ReadFontFile(const std::string& path, LB_FontFile& font, std::string& why) {
  LB_FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    why = "cannot be opened";
    return LB_FontFault::Missing;
  }
  unsigned char header[LB_FontHeaderBytes];
  if (std::fread(header, 1, sizeof header, file.get()) != sizeof header) {
    why = "it ends within its header";
    return LB_FontFault::Truncated;
  }
  const auto word = [&](int k) { return header[2 * k] | header[2 * k + 1] << 8; };
  // Only the height is read as signed, so a stored 0xFFFF becomes -1 and is refused as Damaged
  // below; the other words range up to 65535.
  font.height = static_cast<std::int16_t>(word(0));
  font.bytesPerRow = word(1);
  font.descent = word(2);
  std::memcpy(font.widths, header + 6, LB_FontChars);
  // Both limits are checked before the glyph size is computed, so the buffer never exceeds 31 * 7
  // * 96 = 20832 bytes.
  if (font.height > LB_FontMaxHeight || font.bytesPerRow > LB_FontMaxBytesPerRow) {
    why = font.height > LB_FontMaxHeight
              ? Printf("glyphs of %d rows; the format allows at most %d", font.height,
                       LB_FontMaxHeight)
              : Printf("glyph rows of %d bytes; the format allows at most %d", font.bytesPerRow,
                       LB_FontMaxBytesPerRow);
    return LB_FontFault::TooLarge;
  }
  // A height of 0 passes here and reads no glyph bytes; LB_FontProblem refuses it later as lower
  // than the minimum.
  if (font.height < 0 || font.bytesPerRow < 1) {
    why = font.height < 0
              ? Printf("a height of %d rows", font.height)
              : Printf("glyph rows of %d bytes; they need 1 at least", font.bytesPerRow);
    return LB_FontFault::Damaged;
  }
  const std::size_t size = static_cast<std::size_t>(font.height) *
                           static_cast<std::size_t>(font.bytesPerRow) *
                           static_cast<std::size_t>(LB_FontChars);
  font.glyphs.assign(size, 0);
  if (size > 0 && std::fread(font.glyphs.data(), 1, size, file.get()) != size) {
    why = "it ends before its glyphs do";
    return LB_FontFault::Truncated;
  }
  why = LB_FontProblem(font);
  return why.empty() ? LB_FontFault::None : LB_FontFault::Damaged;
}
