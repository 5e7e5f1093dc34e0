// Paragraphs: a text word-wrapped once into a block of lines, each ended by
// a NUL, the block ended by 0xFF.
#include "ui/paragraph.h"

#include <cstring>
#include <string>
#include <vector>

#include "gfx/draw.h"
#include "lib/exit.h"
#include "lib/memory.h"
#include "lib/text_layout.h"
#include "ui/control.h"
#include "ui/font.h"
#include "ui/window.h"

namespace {

// Ends the line block. It follows the NUL of the last line.
constexpr unsigned char kBlockEnd = 0xFF;

const char* Lines(const Control* control) { return static_cast<const char*>(control->data); }

}  // namespace

// The block holds length + spaces + 4 bytes. Example: "ab cd" gives n 6 and a 10-byte block. The
// lines "ab" and "cd" with their NULs and the end byte use 7 bytes. More than n+3 used bytes
// exits.
void CT_SetControlPara(Control* control, const char* text) {
  if (!text) LB_Exit("CT_SetControlPara: nil paragraph");
  std::size_t length = std::strlen(text);
  std::size_t spaces = 0;
  for (const char* p = text; *p; ++p)
    if (*p == ' ') ++spaces;
  const std::size_t n = length + spaces;
  char* block = static_cast<char*>(LB_Calloc(n + 4));
  if (!block) LB_Exit("CT_SetControlPara: Not enough memory for formatting");
  LB_Free(control->data);  // a second call replaces the old lines
  control->data = block;

  DR_SetFont(0);
  const int sw = CT_TextWidth(" ");
  // A right edge left of the left edge takes the window area's width minus a space. A left edge of
  // 0 becomes one space in.
  if (control->x2 < control->x1) control->x2 = static_cast<short>(WN_Area.width - sw);
  if (control->x1 == 0) control->x1 = static_cast<short>(sw);
  const int available = control->x2 - control->x1;

  // A word wider than the whole line gets a line of its own rather than
  // stalling the formatter.
  const LB_WrappedText wrapped = LB_WrapText(text, available, CT_FontMetrics());
  const std::vector<std::string>& lines = wrapped.lines;

  std::size_t used = 0;
  for (const std::string& l : lines) used += l.size() + 1;
  if (used + 1 > n + 3) LB_Exit("CT_SetControlPara: Target buffer overrun");
  char* out = block;
  for (const std::string& l : lines) {
    std::memcpy(out, l.c_str(), l.size() + 1);
    out += l.size() + 1;
  }
  *out = static_cast<char>(kBlockEnd);

  // The height is one font line per wrapped line. When the wrapper reports placed, the width
  // shrinks to the last line plus a space and 2 pixels.
  control->y2 = static_cast<short>(control->y1 + static_cast<int>(lines.size()) * CT_FontHeight());
  if (wrapped.placed && !lines.empty())
    control->x2 = static_cast<short>(control->x1 + CT_TextWidth(lines.back().c_str()) + sw + 2);
}

// Walks the NUL-ended lines up to the end byte. With no block it returns 0.
int CT_ParaLineCount(const Control* control) {
  const char* p = Lines(control);
  if (!p) return 0;
  int count = 0;
  while (static_cast<unsigned char>(*p) != kBlockEnd) {
    p += std::strlen(p) + 1;
    ++count;
  }
  return count;
}

// A negative index or one past the last line returns null.
const char* CT_ParaLine(const Control* control, int index) {
  const char* p = Lines(control);
  if (!p) return nullptr;
  for (int i = 0; static_cast<unsigned char>(*p) != kBlockEnd; ++i) {
    if (i == index) return p;
    p += std::strlen(p) + 1;
  }
  return nullptr;
}

// Only freeing and drawing are handled; every other action returns 0 without the standard
// behaviour. Line i is drawn with its baseline at top + (i+1)*height - 1.
unsigned char CTL_ParaCustom(Control* control, unsigned char action) {
  if (action == CA_FREE) {
    LB_Free(control->data);
    control->data = nullptr;
    return 0;
  }
  if (action != CA_DRAW || !control->data) return 0;
  CT_ScreenRect r = CTL_ScreenRect(control);
  DR_SetFont(0);
  DR_SetTextColor(control->textColor);
  const int h = CT_FontHeight();
  const char* p = Lines(control);
  for (int i = 0; static_cast<unsigned char>(*p) != kBlockEnd; ++i) {
    DR_PenX = static_cast<std::uint16_t>(r.left);
    DR_PenY = static_cast<std::int16_t>(r.top + (i + 1) * h - 1);
    DR_DrawString(p);
    DR_MarkStringDirty();
    p += std::strlen(p) + 1;
  }
  return 0;
}
