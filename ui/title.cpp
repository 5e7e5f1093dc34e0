// Title records: text with "&" hot-key markers, shortcut keys, underlines.
#include "ui/title.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <string>

#include "gfx/draw.h"
#include "gfx/input.h"
#include "lib/exit.h"
#include "lib/memory.h"
#include "ui/draw_rect.h"
#include "ui/font.h"

namespace {

// Bits of IN_Event::shift tested by LB_MatchHotkey: a shortcut needs neither bit set, and a hot
// key needs the Alt bit.
constexpr unsigned char kShiftCtrl = 0x04;
constexpr unsigned char kShiftAlt = 0x08;

[[noreturn]] void OutOfMemory() { LB_Exit("LB_MakeTitle: Not enough memory"); }

// Holds a half-built title so a fatal error part way leaks nothing.
struct TitleDeleter {
  void operator()(Title* title) const { LB_FreeTitle(title); }
};

// Duplicates text, terminator included, into an LB_Alloc block. Running out of memory is fatal, so
// the result is never null.
char* CopyString(const char* text) {
  std::size_t length = std::strlen(text);
  char* copy = static_cast<char*>(LB_Alloc(length + 1));
  if (!copy) OutOfMemory();
  std::memcpy(copy, text, length + 1);
  return copy;
}

// Width of the first count characters of text in the current font.
short MeasurePrefix(const char* text, std::size_t count) {
  std::string prefix(text, count);
  return static_cast<short>(DR_MeasureString(prefix.c_str()));
}

}  // namespace

Title* LB_MakeTitle(unsigned char shortcut, const char* text, const char* message) {
  if (!text) text = "";
  // LB_Calloc zeroes the record, so message stays null and hotkey stays 0 unless set below. That
  // is what lets LB_FreeTitle release a half-built record.
  std::unique_ptr<Title, TitleDeleter> title(static_cast<Title*>(LB_Calloc(sizeof(Title))));
  if (!title) OutOfMemory();
  std::size_t length = std::strlen(text);
  title->text = static_cast<char*>(LB_Alloc(length + 1));
  if (!title->text) OutOfMemory();
  title->underlineStart = -1;
  title->underlineEnd = -1;

  // Copy without the markers; the last single "&" marks the hot-key letter.
  long hotIndex = -1;
  std::size_t out = 0;
  // Example: "Save &As" gives "Save As" with hotIndex 5, and "R&&D" gives "R&D" with no hot key.
  // At the last character, text[in + 1] reads the terminator, so a trailing "&" counts as a single
  // marker.
  for (std::size_t in = 0; in < length; ++in) {
    if (text[in] == '&') {
      if (text[in + 1] == '&') {
        title->text[out++] = '&';
        ++in;
      } else {
        hotIndex = static_cast<long>(out);
      }
      continue;
    }
    title->text[out++] = text[in];
  }
  title->text[out] = '\0';

  if (hotIndex >= 0) {
    char letter = title->text[hotIndex];
    unsigned char scan = 0;
    // A marker at the very end leaves hotIndex on the terminator. The letter is then '\0', scan
    // stays 0, and the title is rejected as fatal.
    if (letter != '\0')
      scan = IN_ScanCodeOf(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
    if (scan == 0) LB_Exit("LB_NewTitle: Unmappable hotkey");
    title->hotkey = scan;
    // The underline spans the letter's pixels: for "&File", start is the width of "" (0) and end
    // is the width of "F".
    title->underlineStart = MeasurePrefix(title->text, static_cast<std::size_t>(hotIndex));
    title->underlineEnd = MeasurePrefix(title->text, static_cast<std::size_t>(hotIndex) + 1);
  }
  if (message) title->message = CopyString(message);
  title->shortcut = shortcut;
  return title.release();
}

unsigned char LB_MatchHotkey(const Title* title, const IN_Event* event) {
  // A scan of 0 is rejected first, so a title whose shortcut or hotkey is 0 never matches on that
  // field.
  if (!title || !event || event->type != EV_KEY || event->scan == 0) return 0;
  if (event->scan == title->shortcut && (event->shift & (kShiftCtrl | kShiftAlt)) == 0) return 1;
  if (event->scan == title->hotkey && (event->shift & kShiftAlt) != 0) return 1;
  return 0;
}

void LB_DrawTitle(const Title* title, short font, unsigned char colour, short x, short y) {
  DR_SetFont(font);
  DR_SetTextColor(colour);
  DR_PenX = static_cast<unsigned short>(x);
  DR_PenY = y;
  DR_DrawString(title->text);
  DR_MarkStringDirty();
  // The underline is one pixel high, one descent above the pen row, and drawn in the text colour.
  if (title->hotkey != 0 && title->underlineEnd > title->underlineStart) {
    const int row = y - CTL_FontDescent();
    CTL_Rect(colour, x + title->underlineStart, row, x + title->underlineEnd, row + 1);
  }
}

void LB_FreeTitle(Title* title) {
  if (!title) return;
  LB_Free(title->text);
  LB_Free(title->message);
  LB_Free(title);
}

std::string LB_LiteralTitle(const char* text) {
  std::string title;
  // Example: "R&D" becomes "R&&D", which LB_MakeTitle turns back into "R&D" with no hot key.
  for (const char* p = text ? text : ""; *p; ++p) {
    if (*p == '&') title += '&';
    title += *p;
  }
  return title;
}
